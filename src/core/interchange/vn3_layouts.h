#pragma once
// The column layout of every line type the program writes or reads (the parts that are not
// plain fields, such as coach names and relay legs, are coded in the writers and readers).

#include "core/interchange/vn3_fields.h"
#include "core/interchange/vn3_records.h"

namespace sk::vn3::layouts {

extern const Layout<Header> kA1;
extern const Layout<Meet> kB1, kB1BestMarks, kB2;
extern const Layout<Team> kC1, kC2, kC3, kC6, kC7;
extern const Layout<Coach> kC8, kC9;
// D1 to DI in the order they are written; from D8 on a line is written only when it holds data.
extern const std::span<const Layout<Athlete>> kAthleteLines;
inline constexpr std::size_t kFirstOptionalAthleteLine = 5;  // D8
// Coach names on C4 (three, beside the region) and C5 (four): 25 characters in slots of 30
// columns from column 3.
inline constexpr int kCoachSlotWidth = 30;
inline constexpr int kCoachNameWidth = 25;
inline constexpr int kCoachSlotsOnC4 = 3;
inline constexpr int kCoachSlotsOnC5 = 4;

// Relay legs on F3: eight slots of 13 columns from column 3 (sex, athlete number, five
// characters of the last name, round, last digit of the leg).
inline constexpr int kLegSlotWidth = 13;
inline constexpr int kLegsPerLine = 8;

extern const Layout<IndividualEvent> kE1, kE2, kE2P, kE3;
extern const Layout<Relay> kF1, kF2, kF2P;
extern const Layout<TrackRecord> kG1, kG2;
extern const Layout<Standard> kI1;

}  // namespace sk::vn3::layouts
