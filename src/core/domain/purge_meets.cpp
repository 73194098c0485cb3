#include <string>
#include <vector>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/repair_database.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/backup/backup.h"
#include "core/db/database.h"
#include "core/db/sql_condition.h"
#include "core/db/transaction.h"
#include "core/domain/purge.h"
#include "core/domain/ranking.h"
#include "core/i18n/local_string.h"
#include "core/util/date_text.h"

namespace sk {
namespace {

constexpr std::string_view kProcedure = "frmPurgeMeets.PurgeMeets";

// Everything that belongs to a meet, the meet row first; each statement takes the meet's key.
constexpr std::string_view kMeetStatements[] = {
    "DELETE FROM MEET WHERE MEET = ?",         "DELETE FROM ENTRY WHERE Meet = ?",
    "DELETE FROM RESULT WHERE MEET = ?",       "DELETE FROM MTEVENT WHERE MEET = ?",
    "DELETE FROM MTEVENTE WHERE MEET = ?",     "DELETE FROM RELAY WHERE MEET = ?",
};
constexpr std::string_view kMeetTables[] = {"MEET", "ENTRY", "RESULT", "MTEVENT", "MTEVENTE", "RELAY"};

// The bound of a ticked box must have its date; false after the message when it has none.
bool boundHasDate(bool used, const std::optional<Date>& date, const std::string& message) {
    if (used && !date) {
        showMessage(message);
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<PurgeableMeet>> ListPurgeableMeets(Database& db, const MeetListFilter& filter) {
    if (!boundHasDate(filter.useSince, filter.since,
                      GetLocalString(14730, "Please select a Since Date or uncheck 'Use Since'")) ||
        !boundHasDate(filter.useUntil, filter.until,
                      GetLocalString(14731, "Please select a Until Date or uncheck 'Use Until'")))
        return std::nullopt;
    SqlCondition where;
    if (filter.useSince) where.add(" AND START >= ?", toIsoText(*filter.since));
    // A stored start may carry a time of day; the whole of the last day counts.
    if (filter.useUntil) where.add(" AND date(START) <= ?", toIsoText(*filter.until));
    if (!filter.meetType.empty()) where.add(" AND MTYPE = ?", filter.meetType);

    std::vector<PurgeableMeet> meets;
    const bool read = runStep(kProcedure, [&] {
        meets.clear();
        auto st = db.prepare("SELECT MEET, START, MNAME FROM MEET WHERE MEET > 0" + where.sql +
                             " ORDER BY START DESC, MEET DESC");
        where.bindTo(st);
        while (st.step()) {
            PurgeableMeet m{st.int64(0), parseIsoDate(st.text(1).substr(0, 10)), st.text(2), {}};
            m.label = (m.start ? mediumDateText(*m.start) : std::string{}) + "  " + m.name;
            meets.push_back(std::move(m));
        }
    });
    if (!read) return std::nullopt;
    if (meets.empty()) showMessage(GetLocalString(14732, "No meets fit your criteria."));
    return meets;
}

long long PurgeMeets(Database& db, const std::vector<std::int64_t>& meets) {
    if (meets.empty()) return 0;
    if (!askYesNo(GetLocalString(14733, "This will completely remove the selected meets.") + "\r\n\r\n" +
                  GetLocalString(14715, "Are you sure you want to continue?")))
        return 0;
    backup::SilentBackup();
    const auto statusText = GetLocalString(14735, " Purging Meets... ");
    ui().status(statusText);
    const auto total = static_cast<long long>(meets.size());
    long long removed = 0, worked = 0;
    for (const auto meet : meets) {
        if (!ui().progress(statusText, worked++, total)) break;
        if (meet <= 0) continue;
        bool existed = false;
        const bool done = runStep(kProcedure, [&] {
            Transaction transaction(db);
            existed = false;
            for (const auto sql : kMeetStatements) {
                const auto rows = db.exec(sql, meet);
                if (sql == kMeetStatements[0]) existed = rows > 0;
            }
            transaction.commit();
        });
        if (!done) break;
        if (existed) ++removed;
    }
    ui().progress(statusText, total, total);
    ui().status(GetLocalString(14736, " Purging Complete... "));
    if (removed > 0)
        for (const auto table : kMeetTables) announceChange(table);
    showMessage(std::to_string(removed) + GetLocalString(14737, " meet(s) removed."), {}, Icon::Information);
    return removed;
}

bool CompactAfterPurge(bool reRank) {
    Session& s = session();
    if (!s.hasDatabase()) return false;
    if (reRank) {
        // Each pass announces itself; the relay ranking comes last.
        ui().status(GetLocalString(14738, " Ranking Individual Top Times... "));
        if (!AddRank(s.db(), true) || !AddRankIndividualRelayLeg(s.db(), true)) return false;
        ui().status(GetLocalString(14739, " Ranking Relay Top Times... "));
        if (!AddRankRelay(s.db(), true)) return false;
    }
    ui().status(GetLocalString(14740, "Recovering Space and Optimizing database..."));
    showMessage(GetLocalString(14741, "The database will now be Optimized.  Please wait..."), {}, Icon::Information);
    return RepairDB(true);
}

}  // namespace sk
