#pragma once
// Combined-event points from marks: the scoring tables of the combined events, which table scores
// which sub-event, and the points of one mark. Pure functions, no database.
//
//   points = floor(A * (B - P)^C)   races, P in seconds
//   points = floor(A * (P - B)^C)   jumps, P in centimetres; throws, P in metres
//
// A mark that scores below the table's base scores 0, and so does a special result.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/domain/marks.h"

namespace sk {

enum class ScoringKind { Race, Jump, Throw };

// One row of the scoring tables: the discipline of one sex and its coefficients.
struct ScoringTable {
    std::string_view sex;  // "M" men's tables, "F" women's
    int event = 0;         // event code; flat races are listed as Dash
    long distance = 0;     // metres, races only
    ScoringKind kind = ScoringKind::Race;
    double a = 0, b = 0, c = 0;
};

// Every row of the tables.
std::span<const ScoringTable> scoringTables();

// What decides the table of a sub-event: its meet event and the combined event's sex and ages.
struct ScoredDiscipline {
    int event = 0;
    long distance = 0;
    std::string unit = "M";  // the meet event's unit: a race in yards has no table
    std::string note{};      // EV_SPEC: a throw with a note is of another implement
    std::string sex{};       // the combined event's sex
    int lowAge = 0, highAge = 99;
};

// The table that scores the discipline, or nothing when no table covers it: an event without one
// (the 80 m hurdles, the hammer, the weight throw, men's 100 m hurdles, women's 1000 m), a race
// in yards, and throws of other implements than the tables' (a throw with a note, men under 20,
// women under 18, and masters from 35, who throw lighter implements).
const ScoringTable* scoringTableFor(const ScoredDiscipline& discipline);

// The hand-timing adjustment of the scoring rules, in hundredths: 0.24 s for races up to 200 m,
// 0.14 s for races over 200 m up to 400 m, nothing for longer races.
int scoringHandAdjustment(long distance);

// The whole points of a stored mark (its unit "M" or "E", its timing "H" for a hand time) by one
// table; 0 for no mark and for a mark at or below the table's base.
int markPoints(const ScoringTable& table, Mark mark, std::string_view unit, std::string_view timing);

}  // namespace sk
