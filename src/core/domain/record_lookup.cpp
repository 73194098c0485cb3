#include "core/domain/record_lookup.h"

#include "core/db/database.h"
#include "core/domain/record_lists.h"

namespace sk {
namespace {

// The standing record of one list for the row: the list's grouping decides which age rows count.
std::optional<RecordRow> standingRecord(Database& db, const RecordList& list, const RecordQuery& row,
                                        bool sameUnit) {
    const auto grouping = list.grouping().value_or(ListGrouping::Open);
    std::string sql = "SELECT " + recordRowColumns() +
                      " FROM RECORDS WHERE RECORD = ? AND EVENT = ? AND DISTANCE = ? AND SEX = ? AND I_R = ? "
                      "AND coalesce(EV_SPEC, '') = ? AND OUT_DOOR = ?";
    if (sameUnit) sql += " AND MARK_YM = ?";
    switch (grouping) {
    case ListGrouping::Bracket: sql += " AND BRACKET = ?"; break;
    case ListGrouping::Division: sql += " AND DIVISION = ?"; break;
    case ListGrouping::Open: sql += " AND LO_AGE = 0 AND HI_AGE = 99"; break;
    case ListGrouping::AgeGroups:
        sql += row.ir == "R" ? " AND LO_AGE = ? AND HI_AGE = ?" : " AND LO_AGE <= ? AND HI_AGE >= ?";
        break;
    }
    sql += " ORDER BY LO_AGE, HI_AGE, SEX, DISTANCE, EVENT, rowid";
    auto st = db.prepare(sql);
    st.bindAll(list.record, row.event, row.distance, row.sex, row.ir, row.evSpec, row.outDoor);
    int next = 8;
    if (sameUnit) st.bind(next++, std::string(normalUnit(row.unit)));
    switch (grouping) {
    case ListGrouping::Bracket: st.bind(next, row.bracket); break;
    case ListGrouping::Division: st.bind(next, row.division); break;
    case ListGrouping::Open: break;
    case ListGrouping::AgeGroups:
        if (row.ir == "R") {
            st.bind(next, row.age / 100);
            st.bind(next + 1, row.age % 100);
        } else {
            st.bind(next, row.age);
            st.bind(next + 1, row.age);
        }
        break;
    }
    if (!st.step()) return std::nullopt;
    return readRecordRow(st);
}

}  // namespace

std::optional<RecordRow> IsRecord(Database& db, std::int64_t list, const RecordQuery& row) {
    if (row.mark == 0) return std::nullopt;
    const auto recordList = findRecordList(db, list);
    if (!recordList || recordList->hidden()) return std::nullopt;
    auto standing = standingRecord(db, *recordList, row, true);
    if (!standing) return std::nullopt;
    const RecordRow mine{.score = row.mark, .markYm = row.unit, .timing = row.timing, .distance = row.distance,
                         .event = row.event};
    if (mine.comparableMark() > standing->comparableMark()) return std::nullopt;
    return standing;
}

std::vector<std::string> LoadMultipleRecords(Database& db, const RecordQuery& row) {
    std::vector<RecordList> shown;
    auto st = db.query("SELECT Record FROM RECNAME WHERE coalesce(Flag, '') <> '' AND upper(Flag) <> 'X' "
                       "AND OUTDOOR = ? ORDER BY Descript, Record",
                       row.outDoor);
    while (st.step())
        if (const auto list = findRecordList(db, st.int64(0))) shown.push_back(*list);
    std::vector<std::string> texts;
    for (const auto& list : shown) {
        if (texts.size() == kMostRecordLists) break;
        const auto record = standingRecord(db, list, row, false);
        if (!record) continue;
        texts.push_back(list.descript + " - " + FormatMark(record->score, record->event, record->markYm) + " " +
                        record->dateText() + " " + record->recText);
    }
    return texts;
}

}  // namespace sk
