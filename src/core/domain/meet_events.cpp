/*
 * Reads and writes meet-event rows of MTEVENT (results) or MTEVENTE (entries) with SQL built from
 * one field list: the shared fields, then the side's own. The SELECT, INSERT and UPDATE texts,
 * readRow and bindRow all depend on that one order, so a field added or moved must change all of
 * them together. The file also loads a meet's facts, finds an event by its number, and gives an
 * event's age limits, age text and one-line description for messages.
 */
#include "core/domain/meet_events.h"

#include <fmt/format.h>

#include <iterator>

#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/domain/event_codes.h"
#include "core/i18n/local_string.h"

namespace sk {
namespace {

// The fields of each table, in the order they are read and bound: the shared ones first.
constexpr std::string_view kSharedFields[] = {"MEET",    "MTEV",     "MTEVX",    "LO_HI",  "ETYPE",   "DISTANCE",
                                              "EVENT",   "SEX",      "I_R",      "DIVISION", "BRACKET", "EV_SPEC",
                                              "EVENT_YM", "SESSION", "SESSION_LTR", "AthsInRelay"};
// bindRow puts the side's own fields after the shared ones: with 16 shared fields, the first side
// field is parameter 17.
constexpr int kSharedCount = static_cast<int>(std::size(kSharedFields));
constexpr std::string_view kResultFields[] = {"MultiEventID"};
constexpr std::string_view kEntryFields[] = {"STANDARD", "FEE", "BETTERTHAN"};

// Results rows get 17 fields and entries rows 19; the result is rebuilt on each call.
std::vector<std::string_view> fieldsOf(EventSide side) {
    std::vector<std::string_view> fields(std::begin(kSharedFields), std::end(kSharedFields));
    if (side == EventSide::Results)
        fields.insert(fields.end(), std::begin(kResultFields), std::end(kResultFields));
    else
        fields.insert(fields.end(), std::begin(kEntryFields), std::end(kEntryFields));
    return fields;
}

// Each field written with `pattern` ("{}" or "{} = ?"), separated by commas.
std::string fieldList(EventSide side, std::string_view pattern = "{}") {
    std::string list;
    // With the pattern "{} = ?" this yields "MEET = ?, MTEV = ?, ...", the SET list of an update.
    for (auto field : fieldsOf(side)) list += (list.empty() ? "" : ", ") + fmt::format(fmt::runtime(pattern), field);
    return list;
}

std::string selectSql(EventSide side) {
    // The key column MTEVENT comes before the field list, so readRow takes column 0 as the key and
    // the fields from column 1.
    return fmt::format("SELECT MTEVENT, {} FROM {}", fieldList(side), eventTable(side));
}

MeetEvent readRow(const Statement& st, EventSide side) {
    MeetEvent row;
    // c moves one column per field in the order of fieldsOf; reading out of that order would put
    // values in the wrong members without any error.
    int c = 0;
    row.key = st.int64(c++);
    row.meet = st.int64(c++);
    row.number = st.integer(c++);
    row.letter = st.text(c++);
    row.loHi = st.integer(c++);
    row.etype = st.text(c++);
    row.distance = static_cast<long>(st.int64(c++));
    row.event = st.integer(c++);
    row.sex = st.text(c++);
    row.kind = st.text(c++);
    row.division = st.text(c++);
    row.bracket = st.integer(c++);
    row.note = st.text(c++);
    row.unit = st.text(c++);
    row.session = st.integer(c++);
    row.sessionLetter = st.text(c++);
    row.athletesInRelay = st.integer(c++);
    if (side == EventSide::Results) {
        row.multiEventId = st.int64(c++);
    } else {
        row.standard = static_cast<std::int32_t>(st.int64(c++));
        row.fee = st.real(c++);
        // A NULL BETTERTHAN reads as true, the same as the struct's default.
        row.betterThan = st.isNull(c) || st.boolean(c);
    }
    return row;
}

// Binds the row's fields in the order of fieldList(side), from parameter 1; returns the next.
int bindRow(Statement& st, const MeetEvent& row, EventSide side) {
    // The argument order must match kSharedFields, field by field.
    st.bindAll(row.meet, row.number, row.letter, row.loHi, row.etype, static_cast<std::int64_t>(row.distance),
               row.event, row.sex, row.kind, row.division, row.bracket, row.note, row.unit, row.session,
               row.sessionLetter, row.athletesInRelay);
    int next = kSharedCount + 1;
    if (side == EventSide::Results) {
        st.bind(next++, row.multiEventId);
    } else {
        // The 32-bit standard is widened to 64 bits for the bind.
        st.bind(next++, std::int64_t{row.standard});
        st.bind(next++, row.fee);
        st.bind(next++, row.betterThan);
    }
    // The returned position is the first free parameter: 18 for results and 20 for entries, where
    // updateMeetEvent binds its WHERE key.
    return next;
}

}  // namespace

std::string_view eventTable(EventSide side) { return side == EventSide::Results ? "MTEVENT" : "MTEVENTE"; }

std::string_view linkedTable(EventSide side) { return side == EventSide::Results ? "RESULT" : "ENTRY"; }

std::string MeetEvent::numberText() const { return std::to_string(number) + letter; }

// A meet with no start date counts today as its first day.
Date MeetFacts::firstDay() const { return start.value_or(today()); }

Date MeetFacts::lastDay() const {
    // The end date is used only when it is on or after the first day. A start on the 5th with an
    // end on the 3rd gives the 5th, as does a missing end.
    if (end && std::chrono::sys_days{*end} >= std::chrono::sys_days{firstDay()}) return *end;
    return firstDay();
}

std::optional<MeetFacts> loadMeetFacts(Database& db, std::int64_t meet) {
    auto st = db.query("SELECT MNAME, START, \"END\", AGEGROUPS, OUT_DOOR FROM MEET WHERE MEET = ?", meet);
    if (!st.step()) return std::nullopt;
    // The meet is indoor only when OUT_DOOR is exactly "I".
    return MeetFacts{meet, st.text(0), st.date(1), st.date(2), st.text(3), st.text(4) == "I"};
}

std::vector<MeetEvent> loadMeetEvents(Database& db, EventSide side, std::int64_t meet) {
    // Rows come in number order, then letter order within a number.
    auto st = db.query(selectSql(side) + " WHERE MEET = ? ORDER BY MTEV, MTEVX", meet);
    std::vector<MeetEvent> rows;
    while (st.step()) rows.push_back(readRow(st, side));
    return rows;
}

std::optional<MeetEvent> loadMeetEvent(Database& db, EventSide side, std::int64_t key) {
    auto st = db.query(selectSql(side) + " WHERE MTEVENT = ?", key);
    if (!st.step()) return std::nullopt;
    return readRow(st, side);
}

std::int64_t insertMeetEvent(Database& db, EventSide side, const MeetEvent& row) {
    auto st = db.prepare(fmt::format("INSERT INTO {} ({}) VALUES ({})", eventTable(side), fieldList(side),
                                     fieldList(side, "?")));
    bindRow(st, row, side);
    st.execute();
    // The new key is taken from the connection's last insert id, right after the insert.
    return db.lastInsertId();
}

void updateMeetEvent(Database& db, EventSide side, const MeetEvent& row) {
    auto st = db.prepare(fmt::format("UPDATE {} SET {} WHERE MTEVENT = ?", eventTable(side), fieldList(side, "{} = ?")));
    // bindRow's return value is the position of the WHERE parameter, after all the SET fields.
    st.bind(bindRow(st, row, side), row.key);
    st.execute();
}

bool hasLinkedRows(Database& db, EventSide side, std::int64_t key) {
    // LIMIT 1 makes this a test for presence only; no rows are counted.
    return db.scalarInt(fmt::format("SELECT 1 FROM {} WHERE MTEVENT = ? LIMIT 1", linkedTable(side)), key).has_value();
}

std::optional<MeetEvent> findEventByNumber(Database& db, EventSide side, std::int64_t meet, int number,
                                           std::string_view letter) {
    // Letters are compared without case and a NULL MTEVX counts as empty, so letter "a" finds 12A
    // and an empty letter finds plain 12.
    auto st = db.query(selectSql(side) + " WHERE MEET = ? AND MTEV = ? AND UPPER(COALESCE(MTEVX, '')) = UPPER(?)", meet, number,
                       letter);
    if (!st.step()) return std::nullopt;
    return readRow(st, side);
}

void showEventNumberTaken(std::string_view numberText, const MeetEvent& holder, AgeGrouping grouping) {
    showMessage(GetLocalString(8570, "Event Number: ") + std::string(numberText) +
                GetLocalString(8571, " already exists for:") + "\r\n" + describeMeetEvent(holder, grouping));
}

std::pair<int, int> eventAgeLimits(Database& db, const MeetEvent& row, AgeGrouping grouping) {
    // Under divisions the limits come from the bracket's row; a bracket with no row falls through
    // to the open range 0 to 99.
    if (grouping == AgeGrouping::Divisions) {
        auto st = db.query("SELECT LOW_AGE, HIGH_AGE FROM BRACKET WHERE BRACKET = ?", row.bracket);
        if (st.step()) return {st.integer(0), st.integer(1)};
    } else if (grouping == AgeGrouping::AgeGroups && row.loHi > 0) {
        return {lowAgeOf(row.loHi), highAgeOf(row.loHi)};
    }
    return {0, 99};
}

std::string eventAgeText(const MeetEvent& row, AgeGrouping grouping) {
    return grouping == AgeGrouping::Divisions ? row.division : AgeRangeText(row.loHi, grouping);
}

std::string describeMeetEvent(const MeetEvent& row, AgeGrouping grouping) {
    const std::string parts[] = {
        FormatEventDistance(row.distance, row.event, row.unit, row.athletesInRelay),
        eventName(row.event),
        row.note,
        row.sex,
        eventAgeText(row, grouping),
    };
    std::string text;
    // Empty parts are skipped, so a missing note or sex leaves no double space.
    for (const auto& part : parts)
        if (!part.empty()) text += (text.empty() ? "" : " ") + part;
    return text;
}

}  // namespace sk
