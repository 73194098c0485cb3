#pragma once
// The records of a list (RECORDS rows) and the record entry: the checks in order, and the
// comparison with the standing record of the same key (none: added; worse: refused; equal: a tie
// when the person wants it; better: replaced). A record may also be taken from the results.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/domain/list_grouping.h"
#include "core/domain/marks.h"

namespace sk {

class Database;
class Statement;

// One RECORDS row. RECORDS has no key column: `rowId` is the row's own number in the file.
struct RecordRow {
    std::int64_t rowId = 0;
    std::int64_t record = 0;  // the list's number
    int loAge = 0;
    int hiAge = 99;
    std::string recText{};      // the holder
    std::string outDoor{};      // "O" or "I"
    Mark score = 0;
    std::string ageGroups{};
    std::string markYm = "M";   // the unit of the mark
    std::string timing{};         // "H" hand, "A" automatic
    std::int32_t distance = 0;
    int event = 0;
    std::string sex{};
    std::string ir = "I";       // "I" individual, "R" relay
    std::string recMonth{};
    std::string recDay{};
    std::string recYear{};
    std::string evSpec{};
    int bracket = 0;
    std::string affiliation{};
    std::string relayNames{};
    std::string eventYm = "M";  // the unit of the event's distance
    std::string division{};

    // The comparison key of the mark: a hand time in its automatic equivalent, field marks in
    // millimetres. Smaller is better.
    std::int32_t comparableMark() const;
    // "MM-DD-YYYY" from the stored parts; blank parts are left out.
    std::string dateText() const;
};

// The columns of a RECORDS row as `readRecordRow` reads them ("rowid, RECORD, ..."), for queries
// over RECORDS (aliased `R` when `alias` is set).
std::string recordRowColumns(std::string_view alias = {});
RecordRow readRecordRow(const Statement& st);
// Adds the row to RECORDS and gives its row number.
std::int64_t insertRecordRow(Database& db, const RecordRow& row);

// The records of a list in the order the printed list uses.
std::vector<RecordRow> LoadRecords(Database& db, std::int64_t record);

// A distance typed for a record: whole metres or yards, except the Mile Run, which may be typed
// in miles with a decimal point and is kept in tenths ("1.5" -> 15). A decimal point elsewhere is
// refused with its message; text that is not a number gives nothing silently.
std::optional<std::int32_t> parseRecordDistance(std::string_view text, int event);

enum class RecordSaved { Refused, Added, Tied, Replaced };

// Saves a new record into its list with the checks and the comparison with the standing record.
RecordSaved SaveRecordEntry(Database& db, RecordRow entry);

// Writes a record edited in the list's grid over its row (no comparison). False when refused.
bool UpdateRecordRow(Database& db, const RecordRow& row);
// Deletes one record.
bool DeleteRecordRow(Database& db, std::int64_t rowId);

// The best result on file for the record's event, sex and age grouping, as a record: individuals
// from their best marks (rank 1), relays from the relay's best (rank 1), the holder written as
// the name followed by "at " and the meet.
std::optional<RecordRow> FindRecordInResults(Database& db, const RecordRow& wanted);

// The whole "Find in Results": the standing record compared with the best result found, the
// question, and the replacement. True when the record was replaced.
bool OfferRecordFromResults(Database& db, const RecordRow& wanted);

}  // namespace sk
