#pragma once
// Recalculating the comparison keys of hand-timed results after the hand-timing adjustments of the
// options changed.

#include "core/domain/marks.h"

namespace sk {

class Database;

// Gives every hand-timed result of a race the key SCORE plus the adjustment of its distance band
// (recalculationAdjustment). Results of events that are not races keep their keys. The caller
// holds the transaction.
void RecalculateHandTimedKeys(Database& db, const HandTimingAdjustments& adjustments);

}  // namespace sk
