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
extern const Layout<IndividualEvent> kE1, kE2, kE2P, kE3;
extern const Layout<Relay> kF1, kF2, kF2P;
extern const Layout<TrackRecord> kG1, kG2;
extern const Layout<Standard> kI1;

}  // namespace sk::vn3::layouts
