/*
 * Turns the keys a screen or command gives (meet, meet event, athlete or relay key) into the
 * target a result or entry is written to. resultTargetFor and entryTargetFor both go through
 * ownerIn, which loads the meet event from the results or entries side, checks that it belongs to
 * the meet, and takes the team and kind from the relay row or the athlete row. relayEventTeamFor
 * checks a relay event the same way and finds a team by its code. Each failure shows its own
 * message and yields nothing.
 */
#include "core/domain/meet_targets.h"

#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/domain/meet_events.h"
#include "core/i18n/local_string.h"
#include "core/screens/team_record.h"

namespace sk {
namespace {

// Kind is "R" for a relay team's row and "I" for an athlete's; team is the key of the team that
// owns the row.
struct Owner {
    std::string kind;
    std::int64_t team = 0;
};

// The kind and team of an athlete's (or relay team's) row in one of the meet's events.
std::optional<Owner> ownerIn(Database& db, EventSide side, std::int64_t meet, std::int64_t meetEvent,
                             std::int64_t athlete) {
    const auto ev = loadMeetEvent(db, side, meetEvent);
    // An unknown event and an event of another meet get the same message.
    if (!ev || ev->meet != meet) {
        showMessage(GetLocalString(10060, "That event does not belong to the meet."));
        return std::nullopt;
    }
    if (ev->isRelay()) {
        // In a relay event the athlete key is a relay key, and that relay must be in this meet,
        // not merely exist.
        const auto team = db.scalarInt("SELECT TEAM FROM RELAY WHERE RELAY = ? AND MEET = ?", athlete, meet);
        if (!team) showMessage(GetLocalString(10062, "That relay team is not in the meet."));
        return team ? std::optional(Owner{"R", *team}) : std::nullopt;
    }
    // For an individual event only the athlete's existence is looked up; the team is the athlete's
    // own.
    const auto team = db.scalarInt("SELECT Team FROM ATHLETE WHERE Athlete = ?", athlete);
    if (!team) showMessage(GetLocalString(10061, "That athlete does not exist."));
    return team ? std::optional(Owner{"I", *team}) : std::nullopt;
}

}  // namespace

std::optional<ResultTarget> resultTargetFor(Database& db, std::int64_t meet, std::int64_t meetEvent,
                                            std::int64_t athlete, std::string round) {
    const auto owner = ownerIn(db, EventSide::Results, meet, meetEvent, athlete);
    if (!owner) return std::nullopt;
    return ResultTarget{.meet = meet, .team = owner->team, .athlete = athlete, .meetEvent = meetEvent,
                        .kind = owner->kind, .round = std::move(round)};
}

std::optional<EntryTarget> entryTargetFor(Database& db, std::int64_t meet, std::int64_t entryEvent,
                                          std::int64_t athlete) {
    const auto owner = ownerIn(db, EventSide::Entries, meet, entryEvent, athlete);
    if (!owner) return std::nullopt;
    return EntryTarget{.meet = meet, .team = owner->team, .athlete = athlete, .meetEvent = entryEvent,
                       .kind = owner->kind};
}

std::optional<RelayEventTeam> relayEventTeamFor(Database& db, EventSide side, std::int64_t meet,
                                                std::int64_t meetEvent, std::string_view teamCode) {
    const auto event = loadMeetEvent(db, side, meetEvent);
    if (!event || event->meet != meet || !event->isRelay()) {
        showMessage(GetLocalString(13111, "That event is not a relay of the meet."));
        return std::nullopt;
    }
    const auto team = findTeamByCode(db, teamCode);
    if (!team) {
        showMessage(GetLocalString(13001, "That team does not exist."));
        return std::nullopt;
    }
    return RelayEventTeam{*event, *team};
}

}  // namespace sk
