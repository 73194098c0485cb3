#pragma once
// Records looked up for the rows of a performance report: is this mark a record of a list, and
// what are the standing records of every shown list for an event.
//
// A record performance is a mark at least as good as the standing record: equalling a record
// counts (the coach sees a tie). Marks are compared by their comparison keys, so a hand-timed
// record is compared in its automatic equivalent with the hand-timing adjustment of its distance
// (the 300 to 400 races and the Mile Run take their own adjustments, as results do).
// Hidden lists (flag "X") give no records.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/domain/marks.h"
#include "core/domain/record_entry.h"

namespace sk {

class Database;

// What a report row says of its mark and event.
struct RecordQuery {
    int event = 0;
    std::int32_t distance = 0;
    std::string sex{};
    std::string ir = "I";        // "I" individual (relay legs included), "R" relay
    std::string evSpec{};
    std::string outDoor = "O";   // the meet's kind
    Mark mark = 0;
    std::string unit = "M";      // the mark's unit
    std::string timing{};          // "H" for a hand time
    int age = 99;                // a relay's age range as low*100 + high
    int bracket = 0;
    std::string division{};
};

// The record of `list` that the row's mark equals or beats; nothing when the mark is no record,
// the list is hidden, or it has no record for the row.
std::optional<RecordRow> IsRecord(Database& db, std::int64_t list, const RecordQuery& row);

// The most lists shown side by side.
inline constexpr std::size_t kMostRecordLists = 7;

// The standing record of each shown list (a flag that is set and not "X") for the row's event,
// by list name, at most seven: "description - mark date holder".
std::vector<std::string> LoadMultipleRecords(Database& db, const RecordQuery& row);

}  // namespace sk
