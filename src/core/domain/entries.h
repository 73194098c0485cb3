#pragma once
// Entries: an athlete's (or relay team's) entry in one of a meet's entry events (MTEVENTE), with
// its seed mark (0 when there is none), heat and lane. One entry per athlete, kind and entry event.
// Refusals are shown through the Ui port and change nothing; the entry limits of a meet only warn.
// The operations that write an entry announce its ENTRY row.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/domain/best_marks.h"
#include "core/domain/marks.h"

namespace sk {

class Database;
struct MeetEvent;

// Which entry: the meet, the team, the athlete (the relay's key for a relay team's entry), the
// entry event and the kind ("I" an athlete, "R" a relay team, "E" a runner named in a relay entry).
struct EntryTarget {
    std::int64_t meet = 0;
    std::int64_t team = 0;
    std::int64_t athlete = 0;
    std::int64_t meetEvent = 0;
    std::string kind = "I";
};

// The key of the target's ENTRY row, if there is one.
std::optional<std::int64_t> findEntry(Database& db, const EntryTarget& target);

// Creates one entry row and gives its key; nothing when the row could not be written (the failure
// was reported).
std::optional<std::int64_t> AddNewEntry(Database& db, const EntryTarget& target, std::string_view timing,
                                        std::string_view misc, Mark mark, std::string_view unit);

// Stores a seed mark (read by ParseSeedMark, or offered as a best mark): a special code makes an
// entry without time (Misc "N", Score 0). Creates the entry when there is none and the meet, team
// and athlete are known.
bool UpdateEntryScore(Database& db, const EntryTarget& target, const ParsedMark& seed);

// A seed mark typed for an entry: read, checked against the entry event's qualifying mark when
// the meet enforces it, stored, and for a new entry the athlete's entry limits checked (the warnings
// name the athlete when `limitWarningName` is given). Gives the stored seed (its display text in
// `text`) or nothing after a refusal.
std::optional<ParsedMark> EnterTypedSeed(Database& db, const EntryTarget& target, std::string_view text,
                                         std::string_view limitWarningName = {});

// Whether a mark beats (or, without BETTERTHAN, reaches) the entry event's qualifying mark; true
// when the event has none.
bool reachesQualifyingMark(const MeetEvent& event, Mark mark, std::string_view unit);

// Whether a typed seed may be stored under the meet's qualifying rule; shows the refusal.
bool makesQualifyingMark(Database& db, const EntryTarget& target, const ParsedMark& seed);

// An entry made from the best-mark list: the offered text ("NT", or a mark carrying "%" or "*"
// when it does not make the qualifying mark) is refused; otherwise the best mark is the seed.
bool EnterOfferedBest(Database& db, const EntryTarget& target, std::string_view offeredText, const BestMark& best,
                      std::string_view limitWarningName = {});

// Heat and lane. A heat/lane pair belongs to one entry of an entry event; a relay team's runners
// follow their relay.
bool UpdateEntryHeat(Database& db, const EntryTarget& target, int heat);
bool UpdateEntryLane(Database& db, const EntryTarget& target, int lane);

// The number of the athlete's entries of `kind` in the meet's running events, or field events.
int CountEntries(Database& db, std::int64_t meet, std::int64_t athlete, std::string_view kind, bool field);

// The meet's limits an athlete's entries exceed; relay places count towards the combined limit
// when `countRelays`.
struct ExceededLimits {
    bool combined = false;
    bool running = false;
    bool field = false;
};
ExceededLimits exceededEntryLimits(Database& db, std::int64_t meet, std::int64_t athlete, bool countRelays);

// The warnings of the athlete screens, and the twin warnings of the entries-by-event screen that
// name the athlete.
void WarnEntryLimits(Database& db, std::int64_t meet, std::int64_t athlete, bool countRelays);
void WarnEntryLimitsNamed(Database& db, std::int64_t meet, std::int64_t athlete, std::string_view name,
                          bool countRelays);

}  // namespace sk
