/*
 * Keeps each team's COACHES rows. coachRecordTable maps record members to columns; CoachEditor
 * loads, checks and writes one coach through it, while ListCoaches and RemoveCoach read and delete
 * rows directly. Saving refuses an empty last name, and also a second coach of the same team who
 * holds exactly the same pair of primary-head-coach flags. A successful write or delete is
 * announced as a COACHES change.
 */
#include "core/screens/coach_record.h"

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/i18n/local_string.h"
#include "core/screens/message_lines.h"
#include "core/screens/record_columns.h"
#include "core/util/trim.h"

namespace sk {

// The COACHES fields in the order the coach window writes them.
const RecordTable<CoachRecord>& coachRecordTable() {
    using R = CoachRecord;
    // The column order is also the read order. ListCoaches reads these columns starting at result
    // column 1, after the Coaches key, which is not in this list.
    static const RecordTable<R> table{"COACHES", "Coaches", {
        column("cLastName", &R::lastName),
        column("cFirstName", &R::firstName),
        column("CPhone", &R::phone),
        column("cCell", &R::cell),
        column("CEMail", &R::email),
        column("CTitle", &R::title),
        column("Cert1", &R::cert1),
        column("Cert2", &R::cert2),
        column("Cert3", &R::cert3),
        column("Cert4", &R::cert4),
        column("Export", &R::exportFlag),
        column("PrimaryMale", &R::primaryMale),
        column("PrimaryFemale", &R::primaryFemale),
        column("MaleOnly", &R::maleOnly),
        column("FemaleOnly", &R::femaleOnly),
        column("Team", &R::team),
    }};
    return table;
}

namespace {

// "Head Coach", "Head Men's", "Head Women's": the designation a primary head coach holds.
std::string designationName(const CoachRecord& coach) {
    // Only reached from save when at least one primary flag is set, so falling through to the last
    // case means the women only.
    if (coach.primaryMale && coach.primaryFemale) return GetLocalString(9400, "Head Coach");
    if (coach.primaryMale) return GetLocalString(9401, "Head Men's");
    return GetLocalString(9402, "Head Women's");
}

}  // namespace

std::string primaryForText(const CoachRecord& coach) {
    // Empty when the coach is primary for neither.
    if (coach.primaryMale && coach.primaryFemale) return GetLocalString(9403, "Women and Men");
    if (coach.primaryMale) return GetLocalString(9404, "Men Only");
    if (coach.primaryFemale) return GetLocalString(9405, "Women Only");
    return {};
}

std::string coachForText(const CoachRecord& coach) {
    // maleOnly is checked first, so a coach with both flags set shows "Men Only"; a coach with
    // neither flag gets "Women and Men".
    if (coach.maleOnly) return GetLocalString(9404, "Men Only");
    if (coach.femaleOnly) return GetLocalString(9405, "Women Only");
    return GetLocalString(9403, "Women and Men");
}

void CoachEditor::startNew(std::int64_t team) {
    // Resetting to a default record clears the key, so the next save inserts. It also sets
    // exportFlag back to true.
    record = CoachRecord{};
    record.team = team;
}

bool CoachEditor::open(std::int64_t coach) {
    return openRecord(db_, coachRecordTable(), coach, record,
                      GetLocalString(9406, "Error trying to find coach record."));
}

bool CoachEditor::save() {
    // The trimmed name is kept in the record, so the stored name has no outer spaces.
    record.lastName = std::string(trimmed(record.lastName));
    if (record.lastName.empty()) {
        showMessage(GetLocalString(9407, "Coach Last Name is required."));
        return false;
    }
    // Designations are compared as a pair: primary for both, for the men only, for the women only.
    if ((record.primaryMale || record.primaryFemale) &&
        db_.scalarInt("SELECT count(*) FROM COACHES WHERE Team = ? AND Coaches <> ? AND PrimaryMale = ?"
                      " AND PrimaryFemale = ?",
                      record.team, record.key.value_or(0), record.primaryMale, record.primaryFemale)
                .value_or(0) > 0) {
        // The flags must match as an exact pair. For example, a coach primary for the men only is
        // refused when another coach of the team is primary for the men only, but not when the
        // other is primary for both. A new coach's missing key is compared as 0.
        showMessage(
            GetLocalString(9408, "There is already one other person designated as the Primary Head Coach for ") +
            designationName(record));
        return false;
    }
    // The insert stores the new key in the record, so saving again updates that row instead of
    // adding another.
    const bool saved = runProcedure("frmCoach.SaveCoach", [&] {
        if (record.key)
            updateRow(db_, coachRecordTable(), *record.key, record);
        else
            record.key = insertRow(db_, coachRecordTable(), record);
        return true;
    });
    // Only a successful write is announced.
    if (saved) announceChange("COACHES", record.key);
    return saved;
}

std::vector<CoachRecord> ListCoaches(Database& db, std::int64_t team) {
    std::vector<CoachRecord> coaches;
    // The EXISTS test leaves out coaches whose team has no TEAM row.
    auto st = db.query("SELECT Coaches, " + selectList(coachRecordTable().columns) +
                           " FROM COACHES WHERE Team = ? AND EXISTS (SELECT 1 FROM TEAM WHERE TEAM.Team = COACHES.Team)"
                           " ORDER BY cLastName, cFirstName",
                       team);
    while (st.step()) {
        CoachRecord coach;
        coach.key = st.int64(0);
        readColumns(st, coach, coachRecordTable().columns, 1);
        coaches.push_back(std::move(coach));
    }
    return coaches;
}

bool RemoveCoach(Database& db, std::int64_t coach) {
    CoachRecord found;
    if (!openRecord(db, coachRecordTable(), coach, found,
                    GetLocalString(9406, "Error trying to find coach record.")))
        return false;
    // Without a first name, the question shows the last name alone.
    const std::string name = found.firstName.empty() ? found.lastName : found.firstName + ' ' + found.lastName;
    const std::string question = joinLines({GetLocalString(9409, "Warning: This action will remove the selected Coach."),
                                            GetLocalString(9410, "  Do you still want to remove: ") + name});
    // Returns false without deleting when the coach is not found, when the answer is No, or when
    // the procedure fails.
    if (!askYesNo(question, GetLocalString(9411, "Remove Coach"))) return false;
    const bool removed = runProcedure("frmCoach.RemoveCoach", [&] {
        db.exec("DELETE FROM COACHES WHERE Coaches = ?", coach);
        return true;
    });
    if (removed) announceChange("COACHES", coach);
    return removed;
}

}  // namespace sk
