#pragma once
// Event codes, their names and classes, and the distance text of an event.
//
// An event is named by its code (1 to 32), its distance and its unit. The distance is in metres
// (unit "M") or yards (unit "E") with these exceptions: the Mile Run holds tenths of a mile, a
// Walk below 100 and a Relay below 200 hold miles, and measured and points events hold 0.

#include <string>
#include <string_view>

namespace sk {

namespace event {
inline constexpr int kDash = 1;
inline constexpr int kRun = 2;
inline constexpr int kMileRun = 3;
inline constexpr int kWalk = 4;
inline constexpr int kHurdles = 5;
inline constexpr int kSteeplechase = 6;
inline constexpr int kHalfMarathon = 7;
inline constexpr int kMarathon = 8;
inline constexpr int kHighJump = 9;
inline constexpr int kPoleVault = 10;
inline constexpr int kLongJump = 11;
inline constexpr int kTripleJump = 12;
inline constexpr int kShotPut = 13;
inline constexpr int kDiscus = 14;
inline constexpr int kHammer = 15;
inline constexpr int kJavelin = 16;
inline constexpr int kWeightThrow = 17;
inline constexpr int kOther = 18;
inline constexpr int kRelay = 19;
inline constexpr int kSprintMedleyRelay = 20;
inline constexpr int kDistanceMedleyRelay = 21;
inline constexpr int kShuttleHurdleRelay = 22;
inline constexpr int kDecathlon = 23;
inline constexpr int kHeptathlon = 24;
inline constexpr int kIndoorPentathlon = 25;
inline constexpr int kOutdoorPentathlon = 26;
inline constexpr int kTriathlon = 27;
inline constexpr int kWeightPentathlon = 28;
inline constexpr int kBiathlon = 29;
inline constexpr int kTetrathlon = 30;
inline constexpr int kSuperWeight = 31;
inline constexpr int kOctathlon = 32;
inline constexpr int kLast = 32;
}  // namespace event

// Timed, measured or points.
enum class EventClass : char { Timed = 'T', Measured = 'M', Points = 'P' };

// What the system knows of an event code besides its name (eventName): the one table every rule
// about kinds of events reads.
struct EventFacts {
    EventClass eventClass = EventClass::Measured;  // "Other" is timed when it has a distance
    bool relay = false;
    bool combined = false;         // a combined event scoring points (not the Super Weight)
    bool takesWind = false;        // wind readings, for races of 200 or less and the horizontal jumps
    bool vertical = false;         // High Jump and Pole Vault: a foul is a failed attempt
    std::string_view noMark;       // shown for a mark of 0
    std::string_view noMarkCode;   // shown for the special result "no mark"
    int metricAllowanceTenths = 10;  // tenths of a centimetre added when a metric mark becomes inches
};

// The facts of an event code; a code outside 1 to 32 has the facts of a measured event without
// texts.
const EventFacts& eventFacts(int code);

bool isEventCode(int code);
// The class of an event code; "Other" is timed when it has a distance and measured otherwise.
EventClass eventClass(int code, long distance);
// Combined events (Decathlon to Octathlon, except the Super Weight, which is a throw).
bool isCombinedEvent(int code);
bool isRelayEvent(int code);

// The short name of an event code in the interface language; empty for codes outside 1 to 32.
std::string eventName(int code);
// The name written out, for choosers where there is room ("Steeplechase" for "StplCh"); the short
// name where that is the whole name.
std::string fullEventName(int code);
// The long relay name of relay kind 1 to 4 (Relay, Sprint Medley, Distance Medley, Shuttle
// Hurdle: event codes 19 to 22 in that order); empty otherwise.
std::string relayName(int kind);

// Whether an event must have a distance: every race except "Other", which may be a field event.
bool needsDistance(int code);
// The distance of the Half Marathon and the Marathon in metres ("M") or yards ("E"); 0 for other
// events. These races show no distance, so it is filled in for them.
long roadRaceDistance(int code, std::string_view unit);

// A flat race of `distance` is a Dash up to `dashDistance` and a Run beyond it.
int flatRaceEvent(long distance, long dashDistance);

// The distance text of an event: "100m", "110y", "4x400m", "4x1 Mile", "2 Mile", "1.5" (Mile Run).
// `legs` is the number of runners of a relay; 0 is read as 4.
std::string FormatEventDistance(long distance, int event, std::string_view unit, int legs = 4);

}  // namespace sk
