#pragma once
// The rows of the entries screens: who is entered in a meet's entry event (athletes, or relay
// teams for a relay) with the seed mark, heat, lane and exhibition flag of each entry, the best
// mark offered as a seed, and the athlete's entry counts against the meet's limits.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/domain/best_marks.h"
#include "core/domain/entries.h"
#include "core/domain/meet_events.h"
#include "core/screens/event_results.h"

namespace sk {

class Database;

struct StoredEntry {
    std::int64_t key = 0;
    Mark score = 0;
    std::string unit, timing, misc, exhibition;
    int heat = 0, lane = 0;
};

struct EntryLine {
    Competitor who;
    std::optional<StoredEntry> entry;

    EntryTarget target(const MeetEvent& event) const;
};

// The event's entries in name order (athletes, or relay teams for a relay event; not the runners
// named in relay entries).
std::vector<EntryLine> loadEntryLines(Database& db, const MeetEvent& event);
EntryLine reloadEntryLine(Database& db, const MeetEvent& event, const Competitor& who);

// The seed as shown: "NT" for an entry without time, the mark, "X" before an exhibition entry.
std::string entrySeedText(const StoredEntry& entry, const MeetEvent& event);

// The best mark offered as the seed, the athlete's own or for a relay team the team's fastest relay
// of the race (same sex and age range): "NT" when there is none, else the mark, with "*" after it
// when it misses the event's qualifying mark.
struct OfferedSeed {
    BestMark best;
    std::string text;
};
OfferedSeed offeredSeed(Database& db, const MeetEvent& event, const Competitor& who);

// An athlete's entries in the meet's running and field events, and the limits they exceed.
struct EntryCounts {
    int running = 0, field = 0;
    ExceededLimits exceeded;
};
EntryCounts entryCounts(Database& db, std::int64_t meet, std::int64_t athlete);

// The runners named in a relay team's entry: those on a leg (1 to 8) in leg order, then the
// alternates (leg 0).
struct RelayRunner {
    std::int64_t athlete = 0;
    std::string name;
    int leg = 0;
};
std::vector<RelayRunner> relayRunners(Database& db, std::int64_t relay, std::int64_t meetEvent);

// The best relay of a team for a relay entry event: its athletes the event is open to with the
// best marks over one leg (a Dash up to `dashDistance`, else a Run), fastest first; nothing, after
// saying so, when too few have a mark.
std::optional<std::vector<std::int64_t>> bestRelayOfTeam(Database& db, const MeetEvent& event, std::int64_t team,
                                                          long dashDistance);

}  // namespace sk
