#pragma once
// Thinning the chosen marks: one per competitor, then the top N of each event group with every
// mark tied with the N-th kept.
//
// An event group is the event code, distance, unit letter of a race, event specification and age
// group (and sex when both sexes are listed); relays group by event, distance, unit, the relay's
// sex and age range. Among equal marks the earlier meet comes first.

#include <vector>

#include "core/reports/top_marks_query.h"

namespace sk::reports {

// Keeps each athlete's best mark of each event (relays: each team's best of each event, sex and
// age range); of equal marks, the one of the earliest meet.
void RemoveAllButOneForEachSwimmer(std::vector<TopMarkRow>& rows, bool relay);
// The same within each age group, for lists split by age groups.
void RemoveAllButOneForEachSwimmerPerAgeGroup(std::vector<TopMarkRow>& rows);
// Keeps the first `topN` marks of each event group and every later mark equal to the N-th.
void RemoveExtraTimes(std::vector<TopMarkRow>& rows, int topN, bool relay, bool splitBySex);

}  // namespace sk::reports
