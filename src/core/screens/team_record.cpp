/*
 * Edits TEAM rows for the team window: teamRecordTable binds the columns, open loads a team and
 * makes it current, and save trims and checks the record, then either merges into the team already
 * holding its code or writes it in a transaction. A successful write also carries favourites over
 * to a changed code and announces both tables. The remaining functions find a team by code and
 * list the named registrations.
 */
#include "core/screens/team_record.h"

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/open_database.h"
#include "core/app/options.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/domain/merge.h"
#include "core/i18n/local_string.h"
#include "core/screens/message_lines.h"
#include "core/screens/record_columns.h"
#include "core/util/trim.h"

namespace sk {

// The TEAM fields in the order the window writes them.
const RecordTable<TeamRecord>& teamRecordTable() {
    using R = TeamRecord;
    // Built once and shared; the list order is the order rows are read and values bound, and
    // "Team" is the key column every lookup uses.
    static const RecordTable<R> table{"TEAM", "Team", {
        column("TCode", &R::code),      column("TName", &R::name),
        column("Short", &R::shortName), column("AltAbbr", &R::altAbbr),
        column("MailTo", &R::mailTo),   column("TAddr", &R::address),
        column("TCity", &R::city),      column("TState", &R::state),
        column("TCntry", &R::country),  column("TZip", &R::zip),
        column("MailType", &R::mailType), column("Day", &R::dayPhone),
        column("Eve", &R::eveningPhone), column("Fax", &R::fax),
        column("EMail", &R::email),     column("TEAM_REG", &R::registration),
        column("TType", &R::type),      column("Region", &R::region),
        column("Contact", &R::contact),
    }};
    return table;
}

// Only "A" gives "AGE"; "D", "O" or any other grouping gives "SCH".
std::string defaultTeamType(std::string_view ageGrouping) { return ageGrouping == "A" ? "AGE" : "SCH"; }

// A fresh record has no key, so the next save inserts.
void TeamEditor::startNew(const TeamDefaults& defaults) {
    record = TeamRecord{};
    record.state = defaults.state;
    record.country = defaults.country;
    record.type = defaultTeamType(defaults.ageGrouping);
}

// The options' citizen field supplies the default country.
void TeamEditor::startNew() {
    const Options& o = options();
    startNew(TeamDefaults{o.state, o.citizen, o.ageGrouping});
}

bool TeamEditor::open(std::int64_t team) {
    if (!openRecord(db_, teamRecordTable(), team, record, GetLocalString(9200, "Error trying to find team record.")))
        return false;
    session().setCurrentTeam(team);
    return true;
}

TeamSaveStatus TeamEditor::save() {
    // Trimmed before the checks and the write, so " ABC" and "ABC" count as one code.
    for (auto* text : {&record.code, &record.name, &record.region}) *text = std::string(trimmed(*text));
    if (record.code.empty()) {
        showMessage(GetLocalString(9201, "Team Code is required."));
        return TeamSaveStatus::Refused;
    }
    if (record.name.empty()) {
        showMessage(GetLocalString(9202, "Team Name is required."));
        return TeamSaveStatus::Refused;
    }
    std::optional<std::int64_t> holder;
    std::string holderName;
    {
        // The lowest-keyed other team with this code; a new team passes 0 so every holder counts.
        // The block ends the query before any merge or write.
        auto st = db_.query("SELECT Team, TName FROM TEAM WHERE TCode = ? AND Team <> ? ORDER BY Team", record.code,
                            record.key.value_or(0));
        if (st.step()) {
            holder = st.int64(0);
            holderName = st.text(1);
        }
    }
    if (holder) {
        const Answer answer = ui().ask(
            joinLines({GetLocalString(9203, "Warning: Duplicate Teams are not allowed."),
                       GetLocalString(9204, "The team code already belongs to: ") + holderName,
                       GetLocalString(9205, "You can merge this team with the existing team."),
                       GetLocalString(9206, "Click 'OK' to merge them.  This will delete this team and transfer ") +
                           GetLocalString(9207, "it's athletes, results and relays (if any) to the existing team.")}),
            {}, Buttons::OkCancel, Icon::Exclamation);
        // Anything but OK refuses and writes nothing.
        if (answer != Answer::Ok) return TeamSaveStatus::Refused;
        // A team not yet stored has nothing to move: the existing team simply takes its place.
        if (record.key && !MergeTeam(db_, *record.key, *holder)) {
            showMessage(GetLocalString(9600, "Merge Failed."));
            return TeamSaveStatus::Refused;
        }
        // The editor now shows the existing team; the edits in this record are dropped, never
        // written.
        open(*holder);
        return TeamSaveStatus::Merged;
    }
    const bool written = runProcedure("frmTeam.SaveTeam", [&] {
        Transaction transaction(db_);
        if (record.key) {
            // Read before updateRow overwrites the code; a missing row gives an empty previous
            // code.
            auto stored = db_.query("SELECT TCode FROM TEAM WHERE Team = ?", *record.key);
            const std::string previousCode = stored.step() ? stored.text(0) : std::string{};
            updateRow(db_, teamRecordTable(), *record.key, record);
            // Favourites name their team by code: they follow a changed code unless another team
            // still has the old one.
            db_.exec("UPDATE FAVORITES SET FavTeam = ?1 WHERE FavTeam = ?2 AND NOT EXISTS "
                     "(SELECT 1 FROM TEAM WHERE TCode = ?2)",
                     record.code, previousCode);
        } else {
            record.key = insertRow(db_, teamRecordTable(), record);
        }
        // The row update and the favourites update share one transaction, committed only after
        // both ran.
        transaction.commit();
        session().setCurrentTeam(*record.key);
        return true;
    });
    // The team list reloads whether or not the write succeeded.
    loadTeamList();
    if (written) {
        announceChange("TEAM", record.key);
        announceChange("FAVORITES");
    }
    return written ? TeamSaveStatus::Saved : TeamSaveStatus::Refused;
}

std::optional<std::int64_t> findTeamByCode(Database& db, std::string_view code) {
    // Trims like save does; when several teams share a code the lowest key wins.
    return db.scalarInt("SELECT Team FROM TEAM WHERE TCode = ? ORDER BY Team", std::string(trimmed(code)));
}

std::optional<std::int64_t> chooseTeamByCode(Database& db, std::string_view code) {
    const auto team = findTeamByCode(db, code);
    // Shows the message when no team has the code, then returns nothing.
    if (!team) showMessage(GetLocalString(9103, "You must select a team."));
    return team;
}

std::vector<TeamRegistration> listTeamRegistrations(Database& db) {
    std::vector<TeamRegistration> list;
    // Registrations whose name is NULL or blank are left out.
    auto st = db.query("SELECT TEAM_REG, TREG_NAME FROM TMREG WHERE trim(coalesce(TREG_NAME, '')) <> '' ORDER BY TEAM_REG");
    while (st.step()) list.push_back({st.integer(0), st.text(1)});
    return list;
}

}  // namespace sk
