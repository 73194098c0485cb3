#pragma once
// The result or entry a typed value goes to, from the keys a screen or a command names: the meet,
// the meet event and the athlete (the relay team's key when the meet event is a relay). The team
// is the athlete's (or the relay team's) own, the kind follows the meet event. Unknown keys are
// refused with a message.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/domain/entries.h"
#include "core/domain/meet_events.h"
#include "core/domain/results_entry.h"

namespace sk {

class Database;

std::optional<ResultTarget> resultTargetFor(Database& db, std::int64_t meet, std::int64_t meetEvent,
                                            std::int64_t athlete, std::string round = "F");
std::optional<EntryTarget> entryTargetFor(Database& db, std::int64_t meet, std::int64_t entryEvent,
                                          std::int64_t athlete);

// A relay event of the meet (results or entries) and a team named by its code, as the relay
// commands name them; nothing, after saying which is wrong.
struct RelayEventTeam {
    MeetEvent event;
    std::int64_t team = 0;
};
std::optional<RelayEventTeam> relayEventTeamFor(Database& db, EventSide side, std::int64_t meet,
                                                std::int64_t meetEvent, std::string_view teamCode);

}  // namespace sk
