#pragma once
// A result's mark as a report row prints it, and the questions a row asks of records and
// standards about it.
//
//   RowMark m{score, nt, unit, timing, event, distance, evSpec, sex, outDoor, relay, age};
//   table.set("SCORE", markText(m)).set("CONVERTED", convertedMarkText(m, options().handTiming()));
//   table.set("MISC", GetStandard(standards, standardQuery(m)));

#include <cstdint>
#include <string>

#include "core/domain/marks.h"
#include "core/domain/record_lookup.h"
#include "core/domain/standard_lookup.h"

namespace sk::reports {

struct RowMark {
    Mark mark = 0;             // SCORE as stored
    int special = 0;           // NT, the special result code
    std::string unit = "M";    // MARK_YD
    std::string timing{};      // "H" hand, "A" automatic
    int event = 0;
    std::int32_t distance = 0;
    std::string evSpec{};
    std::string sex{};         // the competitor's, or the relay's
    std::string outDoor = "O"; // the meet's kind
    bool relay = false;
    int age = 99;              // the age at the meet; a relay's range as low*100 + high
    int bracket = 0;           // the meet event's division number
    std::string division{};    // the meet event's division code
};

// The printed mark: the special result's text ("DQ", "NT", ...), or the mark with "h" after a
// hand time.
std::string markText(const RowMark& m);

// The mark in the other measuring system (a hand time as its automatic equivalent); empty where
// there is none.
std::string convertedMarkText(const RowMark& m, const HandTimingAdjustments& adjustments);

// The event's distance as printed ("100m", "4x400m", "1.5"); empty for an event without one.
std::string distanceText(const RowMark& m);

RecordQuery recordQuery(const RowMark& m);
StandardQuery standardQuery(const RowMark& m);

// The splits key a results row carries (its RSPLITS row): the result's own key when it has
// splits, else 0. As SQL over the RESULT row named `resultAlias`, to select with the row.
std::string splitKeySql(const std::string& resultAlias);

}  // namespace sk::reports
