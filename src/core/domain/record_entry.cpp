#include "core/domain/record_entry.h"

#include <charconv>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/options.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/domain/event_codes.h"
#include "core/domain/record_lists.h"
#include "core/i18n/local_string.h"
#include "core/screens/message_lines.h"
#include "core/util/text.h"
#include "core/util/trim.h"
#include "core/util/utf8.h"

namespace sk {
namespace {

constexpr std::string_view kEntryProcedure = "frmRecordEntry.SaveRecord";
constexpr const char* kFields[] = {"RECORD",   "LO_AGE",  "HI_AGE",    "RECTEXT",     "OUT_DOOR", "SCORE",
                                   "AGEGROUPS", "MARK_YM", "TIMING",    "DISTANCE",    "EVENT",    "SEX",
                                   "I_R",      "REC_MONTH", "REC_DAY",  "REC_YEAR",    "EV_SPEC",  "BRACKET",
                                   "AFFILIATION", "RELAYNAMES", "EVENT_YM", "DIVISION"};

void bindRow(Statement& st, const RecordRow& r) {
    st.bindAll(r.record, r.loAge, r.hiAge, r.recText, r.outDoor, r.score, r.ageGroups, r.markYm, r.timing, r.distance,
               r.event, r.sex, r.ir, r.recMonth, r.recDay, r.recYear, r.evSpec, r.bracket, r.affiliation,
               r.relayNames, r.eventYm, r.division);
}

// The checks of the entry dialog, in their order; the first that fails is shown.
bool checkEntry(const RecordRow& e, ListGrouping grouping) {
    auto refuse = [](std::string text) {
        showMessage(text);
        return false;
    };
    if (e.score == 0) return refuse(GetLocalString(13530, "You must enter a Mark."));
    if (trimmed(e.recText).empty()) return refuse(GetLocalString(13531, "You must enter a Record Holder."));
    if (trimmed(e.recYear).empty()) return refuse(GetLocalString(13532, "You must enter a Year for the record."));
    if (grouping == ListGrouping::AgeGroups && e.loAge == 0 && e.hiAge == 0)
        return refuse(GetLocalString(13533, "Please enter an Age Group."));
    if ((grouping == ListGrouping::Bracket && e.bracket == 0) ||
        (grouping == ListGrouping::Division && trimmed(e.division).empty()))
        return refuse(GetLocalString(13534, "Please select an Age Division."));
    if (grouping == ListGrouping::AgeGroups && e.hiAge < e.loAge)
        return refuse(GetLocalString(13535, "High Age must be greater than Low Age."));
    if (e.sex != "M" && e.sex != "F") return refuse(GetLocalString(13536, "Please select a sex for the record."));
    if (!isEventCode(e.event)) return refuse(GetLocalString(13537, "Please select an Event for the record."));
    if (needsDistance(e.event) && e.distance <= 0)
        return refuse(GetLocalString(13538, "Please select a Distance for the record."));
    return true;
}

// The rows holding the standing record of the entry's key. Bracket lists are keyed by their
// bracket too, so that the records of two brackets never meet.
std::vector<RecordRow> standingRecords(Database& db, const RecordRow& e, ListGrouping grouping) {
    std::string sql = "SELECT " + recordRowColumns() +
                      " FROM RECORDS WHERE LO_AGE = ? AND HI_AGE = ? AND SEX = ? AND EVENT = ? AND DISTANCE = ? "
                      "AND I_R = ? AND MARK_YM = ? AND RECORD = ? AND coalesce(EV_SPEC, '') = ? AND "
                      "coalesce(DIVISION, '') = ? AND BRACKET = ?";
    auto st = db.prepare(sql);
    st.bindAll(e.loAge, e.hiAge, e.sex, e.event, e.distance, e.ir, e.markYm, e.record, e.evSpec,
               grouping == ListGrouping::Division ? e.division : std::string(),
               grouping == ListGrouping::Bracket ? e.bracket : 0);
    std::vector<RecordRow> rows;
    while (st.step()) rows.push_back(readRecordRow(st));
    return rows;
}

// Every row of the entry's key gives way to the entry (ties included: the new mark beat them all).
void replaceStanding(Database& db, const std::vector<RecordRow>& standing, const RecordRow& entry) {
    Transaction transaction(db);
    for (const auto& row : standing) db.exec("DELETE FROM RECORDS WHERE rowid = ?", row.rowId);
    insertRecordRow(db, entry);
    transaction.commit();
}

// The entry completed from its list: kind, grouping and the ages an open or divided list keeps.
std::optional<RecordRow> completed(Database& db, RecordRow entry, ListGrouping& grouping) {
    const auto list = findRecordList(db, entry.record);
    if (!list || !list->grouping()) {
        showMessage(GetLocalString(13539, "You must open a record file first."));
        return std::nullopt;
    }
    grouping = *list->grouping();
    entry.outDoor = list->outdoor;
    entry.ageGroups = list->ageGroups;
    entry.markYm = std::string(normalUnit(entry.markYm));
    entry.eventYm = std::string(normalUnit(entry.eventYm));
    if (entry.ir.empty()) entry.ir = "I";
    if (grouping != ListGrouping::AgeGroups) {
        entry.loAge = 0;
        entry.hiAge = 99;
    }
    if (grouping != ListGrouping::Bracket) entry.bracket = 0;
    if (grouping != ListGrouping::Division) entry.division.clear();
    return entry;
}

std::string cut(std::string_view text, std::size_t width) { return std::string(utf8Prefix(text, width)); }

}  // namespace

std::int32_t RecordRow::comparableMark() const {
    return ResultSortKey(score, timing, markYm, event, distance, options().handTiming());
}

std::string RecordRow::dateText() const {
    std::string text;
    for (const auto& part : {recMonth, recDay, recYear}) {
        const auto value = trimmed(part);
        if (value.empty()) continue;
        if (!text.empty()) text += "-";
        text += value;
    }
    return text;
}

std::string recordRowColumns(std::string_view alias) {
    const std::string prefix = alias.empty() ? std::string() : std::string(alias) + ".";
    std::string columns = prefix + "rowid";
    for (const char* field : kFields) columns += ", " + prefix + field;
    return columns;
}

RecordRow readRecordRow(const Statement& st) {
    RecordRow r;
    r.rowId = st.int64(0);
    r.record = st.int64(1);
    r.loAge = st.integer(2);
    r.hiAge = st.integer(3);
    r.recText = st.text(4);
    r.outDoor = st.text(5);
    r.score = static_cast<Mark>(st.int64(6));
    r.ageGroups = st.text(7);
    r.markYm = st.text(8);
    r.timing = st.text(9);
    r.distance = static_cast<std::int32_t>(st.int64(10));
    r.event = st.integer(11);
    r.sex = st.text(12);
    r.ir = st.text(13);
    r.recMonth = st.text(14);
    r.recDay = st.text(15);
    r.recYear = st.text(16);
    r.evSpec = st.text(17);
    r.bracket = st.integer(18);
    r.affiliation = st.text(19);
    r.relayNames = st.text(20);
    r.eventYm = st.text(21);
    r.division = st.text(22);
    return r;
}

std::int64_t insertRecordRow(Database& db, const RecordRow& row) {
    std::string names;
    std::string marks;
    for (const char* field : kFields) {
        names += names.empty() ? "" : ", ";
        names += field;
        marks += marks.empty() ? "?" : ", ?";
    }
    auto st = db.prepare("INSERT INTO RECORDS (" + names + ") VALUES (" + marks + ")");
    bindRow(st, row);
    st.execute();
    return db.lastInsertId();
}

std::vector<RecordRow> LoadRecords(Database& db, std::int64_t record) {
    std::vector<RecordRow> rows;
    auto st = db.query("SELECT " + recordRowColumns() +
                           " FROM RECORDS WHERE RECORD = ? ORDER BY EVENT, DISTANCE, SEX, I_R, HI_AGE, LO_AGE, rowid",
                       record);
    while (st.step()) rows.push_back(readRecordRow(st));
    return rows;
}

std::optional<std::int32_t> parseRecordDistance(std::string_view text, int event) {
    text = trimmed(text);
    const auto point = text.find('.');
    if (point != std::string_view::npos && event != event::kMileRun) {
        showMessage(GetLocalString(13540, "You can only use decimal points in distances for the Mile event."));
        return std::nullopt;
    }
    auto wholeNumber = [](std::string_view digits) -> std::optional<std::int32_t> {
        std::int32_t value = 0;
        if (digits.empty()) return 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc() || end != digits.data() + digits.size() || value < 0) return std::nullopt;
        return value;
    };
    if (event != event::kMileRun) return text.empty() ? std::nullopt : wholeNumber(text);
    // The Mile Run keeps tenths of a mile: "1.5" is 15, "2" is 20.
    const auto miles = wholeNumber(text.substr(0, point));
    const auto tenths = point == std::string_view::npos ? std::optional<std::int32_t>(0)
                                                         : wholeNumber(text.substr(point + 1, 1));
    if (!miles || !tenths || (point != std::string_view::npos && text.size() > point + 2)) return std::nullopt;
    return *miles * 10 + *tenths;
}

RecordSaved SaveRecordEntry(Database& db, RecordRow entry) {
    ListGrouping grouping{};
    const auto complete = completed(db, std::move(entry), grouping);
    if (!complete || !checkEntry(*complete, grouping)) return RecordSaved::Refused;
    const RecordRow& row = *complete;
    RecordSaved outcome = RecordSaved::Refused;
    runProcedure(kEntryProcedure, [&] {
        const auto standing = standingRecords(db, row, grouping);
        if (standing.empty()) {
            insertRecordRow(db, row);
            outcome = RecordSaved::Added;
            return true;
        }
        const auto mine = row.comparableMark();
        const auto theirs = standing.front().comparableMark();
        if (mine > theirs) {
            showMessage(GetLocalString(13541, "The mark entered is not better than the existing mark."));
            return false;
        }
        if (mine == theirs) {
            if (!askYesNo(joinLines({GetLocalString(13542, "That Record already exists."),
                                     GetLocalString(13543, "Would you like to add this result as a Tie to the existing Record?")})))
                return false;
            insertRecordRow(db, row);
            outcome = RecordSaved::Tied;
            return true;
        }
        replaceStanding(db, standing, row);
        showMessage(GetLocalString(13544, "Updated an existing record."), GetLocalString(13545, "Current Record Updated."),
                    Icon::Information);
        outcome = RecordSaved::Replaced;
        return true;
    });
    if (outcome != RecordSaved::Refused) announceChange("RECORDS");
    return outcome;
}

bool UpdateRecordRow(Database& db, const RecordRow& row) {
    std::string sets;
    for (const char* field : kFields) {
        sets += sets.empty() ? "" : ", ";
        sets += std::string(field) + " = ?";
    }
    const bool done = runProcedure("frmRecords.UpdateRecord", [&] {
        auto st = db.prepare("UPDATE RECORDS SET " + sets + " WHERE rowid = ?");
        bindRow(st, row);
        st.bind(static_cast<int>(std::size(kFields)) + 1, row.rowId);
        st.execute();
        return true;
    });
    return announceIf(done, "RECORDS");
}

bool DeleteRecordRow(Database& db, std::int64_t rowId) {
    const bool done = runProcedure("frmRecords.DeleteRecord", [&] {
        db.exec("DELETE FROM RECORDS WHERE rowid = ?", rowId);
        return true;
    });
    return announceIf(done, "RECORDS");
}

std::optional<RecordRow> FindRecordInResults(Database& db, const RecordRow& wanted) {
    ListGrouping grouping{};
    const auto complete = completed(db, wanted, grouping);
    if (!complete) return std::nullopt;
    const RecordRow& w = *complete;
    const bool relay = w.ir == "R";
    std::string sql;
    if (relay)
        sql = "SELECT R.SCORE, R.TIMING, R.MARK_YD, T.TName, M.MNAME, M.START, R.EV_SPEC, L.RELAY, '' "
              "FROM RESULT R JOIN RELAY L ON L.RELAY = R.ATHLETE JOIN TEAM T ON T.TEAM = R.TEAM "
              "JOIN MEET M ON M.MEET = R.MEET JOIN MTEVENT E ON E.MTEVENT = R.MTEVENT "
              "WHERE R.I_R = 'R' AND R.DISTANCE = ? AND R.EVENT = ? AND R.RANK = 1 AND coalesce(R.NT, 0) = 0 "
              "AND R.MARK_YD = ? AND L.SEX = ?";
    else
        sql = "SELECT R.SCORE, R.TIMING, R.MARK_YD, T.TName, M.MNAME, M.START, R.EV_SPEC, 0, "
              "trim(A.First || ' ' || A.Last) "
              "FROM RESULT R JOIN ATHLETE A ON A.ATHLETE = R.ATHLETE JOIN TEAM T ON T.TEAM = A.TEAM "
              "JOIN MEET M ON M.MEET = R.MEET JOIN MTEVENT E ON E.MTEVENT = R.MTEVENT "
              "WHERE (R.I_R = 'I' OR R.I_R = 'L') AND R.DISTANCE = ? AND R.EVENT = ? AND R.RANK = 1 "
              "AND coalesce(R.NT, 0) = 0 AND R.MARK_YD = ? AND A.SEX = ?";
    if (grouping == ListGrouping::Bracket) sql += " AND E.BRACKET = ?";
    if (grouping == ListGrouping::Division) sql += " AND E.DIVISION = ?";
    if (grouping == ListGrouping::AgeGroups) sql += relay ? " AND L.LO_HI = ?" : " AND E.LO_HI = ?";
    sql += " AND M.OUT_DOOR = ? ORDER BY R.SORT_ID, M.START";
    auto st = db.prepare(sql);
    st.bindAll(w.distance, w.event, w.markYm, w.sex);
    int next = 5;
    if (grouping == ListGrouping::Bracket) st.bind(next++, w.bracket);
    if (grouping == ListGrouping::Division) st.bind(next++, w.division);
    if (grouping == ListGrouping::AgeGroups) st.bind(next++, w.loAge * 100 + w.hiAge);
    st.bind(next, w.outDoor);
    if (!st.step()) return std::nullopt;
    RecordRow found = w;
    found.rowId = 0;
    found.score = static_cast<Mark>(st.int64(0));
    found.timing = st.text(1);
    found.markYm = std::string(normalUnit(st.text(2)));
    found.affiliation = cut(st.text(3), 24);
    const std::string meetName = st.text(4);
    if (const auto start = st.date(5)) {
        found.recMonth = zeroPadded(static_cast<unsigned>(start->month()), 2);
        found.recDay = zeroPadded(static_cast<unsigned>(start->day()), 2);
        found.recYear = std::to_string(static_cast<int>(start->year()));
    }
    std::string holder = st.text(8);
    if (relay) {
        const std::int64_t relayKey = st.int64(7);
        holder = st.text(3);
        std::string legs;
        for (int leg = 1; leg <= 8; ++leg) {
            auto names = db.query("SELECT trim(A.First || ' ' || A.Last) FROM RELAY L JOIN ATHLETE A ON A.ATHLETE = L.\"ATH(" +
                                      std::to_string(leg) + ")\" WHERE L.RELAY = ?",
                                  relayKey);
            if (names.step() && !names.text(0).empty()) legs += (legs.empty() ? "" : ", ") + names.text(0);
        }
        found.relayNames = cut(legs, 60);
    }
    found.recText = cut(holder + " " + GetLocalString(13546, "at ") + meetName, 39);
    return found;
}

bool OfferRecordFromResults(Database& db, const RecordRow& wanted) {
    const auto found = FindRecordInResults(db, wanted);
    if (!found) {
        showMessage(GetLocalString(13547, "No results were found for this event."));
        return false;
    }
    ListGrouping grouping{};
    const auto complete = completed(db, wanted, grouping);
    const auto standing = standingRecords(db, *complete, grouping);
    if (!standing.empty() && standing.front().comparableMark() <= found->comparableMark()) {
        showMessage(GetLocalString(13548, "Your current record is better than the one found in your results."));
        return false;
    }
    std::vector<std::string> lines;
    if (!standing.empty())
        lines.push_back(GetLocalString(13549, "The current record is ") +
                        FormatMark(standing.front().score, standing.front().event, standing.front().markYm));
    lines.push_back(GetLocalString(13550, "The found time/score is ") + FormatMark(found->score, found->event, found->markYm));
    lines.push_back(GetLocalString(13551, "Do you want to replace the old record with what was found in your current results?"));
    std::string question;
    for (const auto& line : lines) question = question.empty() ? line : joinLines({question, line});
    if (!askYesNo(question)) return false;
    const bool done = runProcedure("frmRecordEntry.FindInResults", [&] {
        replaceStanding(db, standing, *found);
        return true;
    });
    return announceIf(done, "RECORDS");
}

}  // namespace sk
