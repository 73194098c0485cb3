#pragma once
// Dash or Run: a flat race is a Dash up to the dash distance of the options and a Run beyond it.
// When that distance changes, every stored flat race is named again.

namespace sk {

class Database;

// Names every individual flat race again by `dashDistance`, in results (an athlete's own results
// and relay legs), meet events of both sides, records and every standard list.
void ReclassifyDashRun(Database& db, long dashDistance);

// Asks whether to change the dash distance from `oldDistance` to `newDistance` and, on Yes,
// reclassifies. True when the new distance is to be kept; the results must then be re-ranked.
bool ChangeDashDistance(Database& db, long oldDistance, long newDistance);

}  // namespace sk
