#pragma once
// Removing athletes, results and meets in bulk: the two maintenance commands that clear old
// history out of a Team database. Each asks before it removes anything (No changes nothing),
// announces what it removed, and leaves the re-rank and compaction to `CompactAfterPurge`, which a
// front end runs once the person is done purging.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/db/date.h"

namespace sk {

class Database;

enum class PurgeMode { Athletes, Results };

// The athletes a purge works on. A blank code, an age of 0 and `inactiveOnly` false set no limit.
// The team is the athlete's own team (ATHLETE.Team) in both modes, so that only that team's
// athletes and their results are touched whatever team a result was stored under.
struct PurgeFilters {
    std::optional<std::int64_t> team{};
    std::string group{}, subgroup{}, schoolYear{};
    int lowestAge = 0, highestAge = 0;
    bool inactiveOnly = false;
};

// The question asked before a purge: the action, then one line per filter that is set (or the
// warning / "Everyone" without any), then "Are you sure you want to continue?".
std::string purgeConfirmation(Database& db, PurgeMode mode, int keepBest, const PurgeFilters& filters);

// Asks the question, makes a silent backup, and removes: the chosen athletes with their own results (everything but relay
// teams' rows), their entries other than relay teams' and then the athletes themselves, one
// athlete at a time, each whole or not at all; or only the chosen athletes' results other than
// relay teams' results and goals, all but the `keepBest` best of each athlete and event (0 removes
// every one). The athletes' other rows (contacts, recruiting) go with the compaction. Returns the
// number of athletes or results removed, nothing when the person said No, nothing matched, or the
// work failed before anything was removed.
std::optional<long long> PurgeAthletes(Database& db, PurgeMode mode, int keepBest, const PurgeFilters& filters);

// The meet list's choices. A ticked bound needs its date.
struct MeetListFilter {
    bool useSince = false;
    std::optional<Date> since{};
    bool useUntil = false;
    std::optional<Date> until{};
    std::string meetType{};  // blank: every type
};

struct PurgeableMeet {
    std::int64_t key = 0;
    std::optional<Date> start;
    std::string name;
    std::string label;  // the list's text: the start date in the medium form and the name
};

// The meets that fit the filter, newest first. Nothing, after its message, when a ticked bound has
// no date; an empty list, after "No meets fit your criteria.", when nothing fits.
std::optional<std::vector<PurgeableMeet>> ListPurgeableMeets(Database& db, const MeetListFilter& filter);

// Asks "This will completely remove the selected meets.", makes a silent backup, and removes each meet with its entries,
// results, meet events of both sides and relays, one transaction per meet. A meet whose removal
// fails stays whole, and so do the meets after it; those already removed stay removed. Returns
// the number of meets removed (0 after No).
long long PurgeMeets(Database& db, const std::vector<std::int64_t>& meets);

// What follows a purge when the purge window closes: after a meet purge every result is ranked
// again; then the database is compacted, which also removes the rows left without their athlete.
// Returns true when the database was compacted and is open again.
bool CompactAfterPurge(bool reRank);

}  // namespace sk
