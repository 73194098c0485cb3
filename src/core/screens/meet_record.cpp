/*
 * Maps one MEET row onto MeetRecord through a single column table and runs the meet window's open,
 * check and save over it. open and save both go through meetRecordTable, so its column order is
 * the order of every read and bind. save trims the name, runs check, then inserts or updates
 * inside runProcedure and makes the meet current in the session. Kind codes and names convert
 * MeetKind for display, UpdateEventFees asks before rewriting one kind of event fee across a meet,
 * and listMeets reads summary rows newest first.
 */
#include "core/screens/meet_record.h"

#include <fmt/format.h>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/options.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/screens/message_lines.h"
#include "core/screens/record_columns.h"
#include "core/util/date_text.h"
#include "core/util/trim.h"

namespace sk {
namespace {

// The name save hands to runProcedure; UpdateEventFees passes its own name inline.
constexpr std::string_view kSaveProcedure = "frmMeetMaint.SaveMeet";

// Any letter other than "C" or "R", empty text included, reads as track and field, so an unknown
// stored kind still loads.
MeetKind kindFromStored(std::string_view letter) {
    if (letter == "C") return MeetKind::CrossCountry;
    if (letter == "R") return MeetKind::RoadRace;
    return MeetKind::TrackAndField;
}

}  // namespace

// The fields in the order the meet window writes them.
const RecordTable<MeetRecord>& meetRecordTable() {
    using R = MeetRecord;
    // Built once on first call and shared by every editor; the list order is the order loadRow
    // reads and insertRow and updateRow bind. MEET_KIND stores the code's first letter, "T&F" to
    // "T", "CC" to "C", "RR" to "R", which kindFromStored reads back.
    static const RecordTable<R> table{"MEET", "MEET", {
        column<R>(
            "MEET_KIND", [](const R& r) { return Value{meetKindCode(r.kind).substr(0, 1)}; },
            [](R& r, const Statement& st, int c) { r.kind = kindFromStored(st.text(c)); }),
        column("MTYPE", &R::meetType),
        column("MNAME", &R::name),
        column("LOCATION", &R::location),
        column("REMARKS", &R::remarks),
        column("MAXRUNENT", &R::maxRunningEntries),
        column("MAXFLDENT", &R::maxFieldEntries),
        column("MAXENT", &R::maxCombinedEntries),
        column("INDCHARGE", &R::individualFee),
        column("RELCHARGE", &R::relayFee),
        column("SURCHARGE", &R::athleteSurcharge),
        column("TEAMSURCHARGE", &R::teamSurcharge),
        column("MEET_PLACE", &R::teamPlace),
        column("TEAMS_IN", &R::teamsIn),
        column("MEET_PLACE_MEN", &R::menPlace),
        column("MEET_PLACE_WOMEN", &R::womenPlace),
        column("AGEGROUPS", &R::ageGrouping),
        column("ENFORCEQUALIFYING", &R::enforceQualifying),
        column<R>(
            "OUT_DOOR", [](const R& r) { return Value{std::string(r.indoor ? "I" : "O")}; },
            [](R& r, const Statement& st, int c) { r.indoor = st.text(c) == "I"; }),
        column("START", &R::start),
        column("END", &R::end),
        column("DeadLine", &R::deadline),
        column("AGEUP", &R::ageUp),
        column<R>(
            "SINCE", [](const R& r) { return r.useSince && r.since ? Value{toIsoText(*r.since)} : Value{Null{}}; },
            [](R& r, const Statement& st, int c) {
                // A NULL SINCE turns useSince off on load; on write, SINCE is NULL unless the flag
                // is on and a date is set.
                r.since = st.date(c);
                r.useSince = r.since.has_value();
            }),
        column("RESTRICTBEST", &R::restrictSeeds),
    }};
    return table;
}

namespace {

// A fee as a person reads it: "5", "12.5", "7.25".
std::string amountText(double amount) {
    // The two decimals guarantee a point, so zero trimming stops there: 12.5 gives "12.50" then
    // "12.5"; 5 gives "5.00", "5." then "5".
    std::string text = fmt::format("{:.2f}", amount);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// Track and field breaks out to the final return, which also covers any value outside the
// enumeration.
std::string meetKindCode(MeetKind kind) {
    switch (kind) {
    case MeetKind::TrackAndField: break;
    case MeetKind::CrossCountry: return "CC";
    case MeetKind::RoadRace: return "RR";
    }
    return "T&F";
}

// Tries each kind's code in turn; matching is exact, so "t&f" or "TF" gives nothing.
std::optional<MeetKind> meetKindFromCode(std::string_view code) {
    for (const auto kind : {MeetKind::TrackAndField, MeetKind::CrossCountry, MeetKind::RoadRace})
        if (meetKindCode(kind) == code) return kind;
    return std::nullopt;
}

std::string meetKindName(MeetKind kind) {
    switch (kind) {
    case MeetKind::TrackAndField: break;
    case MeetKind::CrossCountry: return GetLocalString(9001, "Cross Country");
    case MeetKind::RoadRace: return GetLocalString(9002, "Road Race");
    }
    return GetLocalString(9000, "Track and Field");
}

// Resetting clears the key, so the next save inserts; an empty default keeps the struct's "A".
void MeetEditor::startNew(std::string_view defaultAgeGrouping) {
    record = MeetRecord{};
    if (!defaultAgeGrouping.empty()) record.ageGrouping = std::string(defaultAgeGrouping);
}

void MeetEditor::startNew() { startNew(options().ageGrouping); }

// On failure record keeps its old values and the session's current meet is unchanged.
bool MeetEditor::open(std::int64_t meet) {
    if (!openRecord(db_, meetRecordTable(), meet, record,
                    GetLocalString(9003, "Error trying to find Meet record.")))
        return false;
    session().setCurrentMeet(meet);
    return true;
}

// Checks run in order and stop at the first failure, so only one message is shown per save.
bool MeetEditor::check() {
    const MeetRecord& r = record;
    if (r.name.empty()) {
        showMessage(GetLocalString(9004, "Meet Name is required."));
        return false;
    }
    if (!r.start) {
        showMessage(GetLocalString(9005, "Start Date is required."));
        return false;
    }
    if (r.end && *r.end < *r.start) {
        showMessage(GetLocalString(9030, "End Date must be on or after the Start Date."));
        return false;
    }
    // A deadline on the start date passes; only a later one is refused.
    if (r.deadline && std::chrono::sys_days{*r.deadline} > std::chrono::sys_days{*r.start}) {
        showMessage(GetLocalString(9006, "The Entry Deadline date can not be after the Start Date."));
        return false;
    }
    if (r.useSince && !r.since) {
        showMessage(GetLocalString(9007, "Invalid Since Date"));
        return false;
    }
    // Places are compared only with teamsIn: with teamsIn 0, a team place of 1 is refused.
    if (r.teamPlace > r.teamsIn || r.menPlace > r.teamsIn || r.womenPlace > r.teamsIn) {
        showMessage(GetLocalString(9008, "Finish place must be less than or equal to the number of teams."));
        return false;
    }
    // Same name and start date, excluding this meet; a new meet passes 0 so every row with that
    // name and date counts.
    const auto other = db_.scalarInt("SELECT MEET FROM MEET WHERE MNAME = ? AND START = ? AND MEET <> ?", r.name,
                                     *r.start, r.key.value_or(0));
    if (other) {
        showMessage(GetLocalString(9009, "There is already a meet named '") + r.name + "'" +
                    GetLocalString(9011, " with a start date of ") +
                    monthDayYearText(*r.start) + "\r\n" +
                    GetLocalString(9012, "Duplicates are not allowed so please change the meet name or start date."));
        return false;
    }
    return true;
}

bool MeetEditor::save() {
    // Trimmed before check so "  County " and "County" match for the required and duplicate
    // checks, and the trimmed name is what is stored.
    record.name = std::string(trimmed(record.name));
    if (!check()) return false;
    // An insert stores the new row key in record, so a second save updates instead of adding
    // another meet.
    const bool saved = runProcedure(kSaveProcedure, [&] {
        if (record.key)
            updateRow(db_, meetRecordTable(), *record.key, record);
        else
            record.key = insertRow(db_, meetRecordTable(), record);
        session().setCurrentMeet(*record.key);
        return true;
    });
    // The change is announced only after a successful write.
    if (saved) announceChange("MEET", record.key);
    return saved;
}

std::optional<std::int64_t> UpdateEventFees(Database& db, std::int64_t meet, bool relay, double fee) {
    const std::string question =
        (relay ? GetLocalString(9013, "Update all Relay Event Fees to: ")
               : GetLocalString(9014, "Update all Individual Event Fees to: ")) +
        amountText(fee) + " ?";
    // No returns nothing before any write.
    if (!askYesNo(question)) return std::nullopt;
    std::int64_t changed = 0;
    const bool done = runProcedure("frmMeetMaint.UpdateEventFees", [&] {
        // I_R picks the meet's individual ("I") or relay ("R") events; changed is the row count
        // exec returns.
        changed = db.exec("UPDATE MTEVENTE SET FEE = ? WHERE I_R = ? AND MEET = ?", fee,
                          std::string(relay ? "R" : "I"), meet);
        return true;
    });
    if (!done) return std::nullopt;
    announceChange("MTEVENTE");
    showMessage(std::to_string(changed) + GetLocalString(9016, " Event Fees updated."), {}, Icon::Information);
    return changed;
}

std::vector<MeetListRow> listMeets(Database& db) {
    std::vector<MeetListRow> rows;
    // "END" is quoted because END is an SQL keyword; meets starting the same day sort by name.
    auto st = db.query("SELECT MEET, MNAME, START, \"END\", MEET_KIND, OUT_DOOR FROM MEET ORDER BY START DESC, MNAME");
    while (st.step())
        rows.push_back({st.int64(0), st.text(1), st.date(2), st.date(3), kindFromStored(st.text(4)),
                        st.text(5) == "I"});
    return rows;
}

}  // namespace sk
