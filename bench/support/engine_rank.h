#pragma once
// The ranks of a full re-rank computed by the engine alone: one UPDATE ... FROM statement that
// takes each rank from the RANK() window function over the rank groups. The benchmarks measure
// the program's own re-rank against it.
//
// The groups are the program's: athletes' results ("I") by athlete, DISTANCE, EVENT, unit (races
// only) and note; relay teams ("R") by team, DISTANCE, EVENT, unit and the meet event's sex and age
// range; relay legs ("N") by athlete, DISTANCE, EVENT and unit. Texts compare without regard to
// case, a missing text as an empty one. Results with a special result code or without a mark
// rank 9999 and take no place. Only ranks that differ are written.

#include <cstdint>

#include "core/db/database.h"

namespace sk::bench {

enum class RankedKinds { Individual, All };

// Returns the number of results whose rank changed.
std::int64_t rankByEngine(Database& db, RankedKinds kinds);

}  // namespace sk::bench
