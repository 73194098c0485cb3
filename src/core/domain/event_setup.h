#pragma once
// Setting up a meet's events in bulk: the default events, the entry events taken over for
// results, and the events of another meet.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/domain/meet_events.h"

namespace sk {

class Database;

// Adds the default individual events of an indoor or outdoor meet, men's then women's, numbered
// after the meet's last event. Returns the number of events added.
int LoadDefaultEvents(Database& db, std::int64_t meet, EventSide side, bool indoor, long dashDistance);

// For a meet without individual events, asks whether to load the default events (indoor ones for
// an indoor meet) and loads them on Yes. True when the meet has individual events afterwards.
bool OfferDefaultEvents(Database& db, std::int64_t meet, EventSide side, long dashDistance);

// Copies the numbered entry events of a meet to its result events, in event-number order.
// Returns the number of events copied.
int CopyEntryEventsToResults(Database& db, std::int64_t meet);

// For a meet with entry events but no result events, asks whether to copy the entry events for
// results and copies them on Yes. True when the meet has result events afterwards.
bool OfferEntryEventsForResults(Database& db, std::int64_t meet);

// The caption of the list of meets to copy events from.
std::string matchingMeetsCaption();
// The other meets whose age grouping is the target meet's, newest first. Tells the person when
// there are none.
std::vector<MeetFacts> MeetsMatchingGrouping(Database& db, std::int64_t targetMeet);

// Copies the events of meet `from` to the `side` events of meet `to`: the source's entry events,
// or its result events when it has no entry events; only those of kind `kind` ("I" or "R") when
// one is given. Existing events of the target are replaced after a question. Sub-events stay
// linked to their copied combined events. Returns the number of events copied, 0 when refused.
int CopyEvents(Database& db, std::int64_t from, std::int64_t to, EventSide side,
               const std::optional<std::string>& kind = std::nullopt);

}  // namespace sk
