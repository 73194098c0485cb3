#pragma once
// Merging duplicates: one record (the source) is folded into another (the target). Everything
// that points at the source is pointed at the target and the source is deleted, all in one
// transaction. A merge that would break a unique index (two results of the merged athletes in the
// same meet event and round) fails as a whole: the failure
// is reported, nothing changes and the merge returns false. A source already gone is no error.

#include <cstdint>

namespace sk {

class Database;

// Results and entries of the athlete (relay teams' own rows excepted), every relay leg the athlete
// runs (legs 1 to 8); the source's contact and recruiting rows are deleted with it. The target's
// results and relay legs are ranked again afterwards.
bool MergeAthlete(Database& db, std::int64_t source, std::int64_t target);

// Athletes, results, entries, relays and coaches of the team, the custom reports chosen for it,
// and favourite filters on its code when no other team keeps that code. The target's relay results
// are ranked again afterwards.
bool MergeTeam(Database& db, std::int64_t source, std::int64_t target);

// Results, entries, relays and both kinds of meet events of the meet. A source event with the
// number, letter and identity of a target event is folded into it (its results, entries and
// sub-events follow); another event whose number the target already uses is numbered after the
// highest number of both meets (the merge fails beyond 999).
bool MergeMeet(Database& db, std::int64_t source, std::int64_t target);

// A merge asked for in a browser (the source row dropped onto the target row): the checks, the
// question "Merge all ... for : <source> into : <target>", the merge, and "Merge Failed." when it
// failed. True when the merge ran.
bool confirmMergeAthlete(Database& db, std::int64_t source, std::int64_t target);
bool confirmMergeTeam(Database& db, std::int64_t source, std::int64_t target);
bool confirmMergeMeet(Database& db, std::int64_t source, std::int64_t target);

}  // namespace sk
