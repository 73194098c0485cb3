#include "core/domain/event_codes.h"

#include <fmt/format.h>

#include <iterator>

#include "core/domain/marks.h"
#include "core/i18n/local_string.h"

namespace sk {

namespace {

constexpr EventClass T = EventClass::Timed, M = EventClass::Measured, P = EventClass::Points;

// By code, from 1; the allowance of a metric mark turned into inches is 0.2 cm for the vertical
// jumps, 0.5 cm for the horizontal jumps, the shot and the weight, 1 cm for the rest.
constexpr EventFacts kFacts[] = {
    // class relay  combined wind   vertical no mark  code 4  allowance
    {T, false, false, true, false, "NT", "NT"},         // Dash
    {T, false, false, false, false, "NT", "NT"},        // Run
    {T, false, false, false, false, "NT", "NT"},        // Mile Run
    {T, false, false, false, false, "NT", "NT"},        // Walk
    {T, false, false, true, false, "NT", "NT"},         // Hurdles
    {T, false, false, false, false, "NT", "NT"},        // Steeplechase
    {T, false, false, false, false, "NT", "NT"},        // Half Marathon
    {T, false, false, false, false, "NT", "NT"},        // Marathon
    {M, false, false, false, true, "NH", "NH", 2},      // High Jump
    {M, false, false, false, true, "NH", "NH", 2},      // Pole Vault
    {M, false, false, true, false, "ND", "ND", 5},      // Long Jump
    {M, false, false, true, false, "ND", "ND", 5},      // Triple Jump
    {M, false, false, false, false, "ND", "ND", 5},     // Shot Put
    {M, false, false, false, false, "ND", "ND"},        // Discus
    {M, false, false, false, false, "ND", "ND"},        // Hammer
    {M, false, false, false, false, "ND", "ND"},        // Javelin
    {M, false, false, false, false, "ND", "ND", 5},     // Weight Throw
    {M, false, false, false, false, "ND", "ND"},        // Other
    {T, true, false, false, false, "", "NT"},           // Relay
    {T, true, false, false, false, "", "NT"},           // Sprint Medley Relay
    {T, true, false, false, false, "", "NT"},           // Distance Medley Relay
    {T, true, false, false, false, "", "NT"},           // Shuttle Hurdle Relay
    {P, false, true, false, false, "NP", "NP"},         // Decathlon
    {P, false, true, false, false, "NP", "NP"},         // Heptathlon
    {P, false, true, false, false, "NP", "NP"},         // Indoor Pentathlon
    {P, false, true, false, false, "NP", "NP"},         // Outdoor Pentathlon
    {P, false, true, false, false, "NP", "NP"},         // Triathlon
    {P, false, true, false, false, "NP", "NP"},         // Weight Pentathlon
    {P, false, true, false, false, "", ""},             // Biathlon
    {P, false, true, false, false, "", ""},             // Tetrathlon
    {M, false, false, false, false, "", "ND"},          // Super Weight
    {P, false, true, false, false, "", ""},             // Octathlon
};
static_assert(std::size(kFacts) == event::kLast);

constexpr EventFacts kUnknownEvent{};

}  // namespace

const EventFacts& eventFacts(int code) {
    return isEventCode(code) ? kFacts[static_cast<std::size_t>(code - 1)] : kUnknownEvent;
}

bool isEventCode(int code) { return code >= 1 && code <= event::kLast; }

EventClass eventClass(int code, long distance) {
    if (code == event::kOther && distance > 0) return EventClass::Timed;
    return eventFacts(code).eventClass;
}

bool isCombinedEvent(int code) { return eventFacts(code).combined; }

bool isRelayEvent(int code) { return eventFacts(code).relay; }

std::string eventName(int code) {
    switch (code) {
        case 1: return GetLocalString(8501, "Dash");
        case 2: return GetLocalString(8502, "Run");
        case 3: return GetLocalString(8503, "Mile Run");
        case 4: return GetLocalString(8504, "Walk");
        case 5: return GetLocalString(8505, "Hurdles");
        case 6: return GetLocalString(8506, "StplCh");
        case 7: return GetLocalString(8507, "Half Marthn");
        case 8: return GetLocalString(8508, "Marathon");
        case 9: return GetLocalString(8509, "High Jump");
        case 10: return GetLocalString(8510, "Pole Vault");
        case 11: return GetLocalString(8511, "Long Jump");
        case 12: return GetLocalString(8512, "Triple Jump");
        case 13: return GetLocalString(8513, "Shot Put");
        case 14: return GetLocalString(8514, "Discus");
        case 15: return GetLocalString(8515, "Hammer");
        case 16: return GetLocalString(8516, "Javelin");
        case 17: return GetLocalString(8517, "Wght Thr");
        case 18: return GetLocalString(8518, "Other");
        case 19: return GetLocalString(8519, "Relay");
        case 20: return GetLocalString(8520, "SptMedlyR");
        case 21: return GetLocalString(8521, "DisMedlyR");
        case 22: return GetLocalString(8522, "ShuHurdlR");
        case 23: return GetLocalString(8523, "Decathlon");
        case 24: return GetLocalString(8524, "Heptathlon");
        case 25: return GetLocalString(8525, "In Pent");
        case 26: return GetLocalString(8526, "Out Pent");
        case 27: return GetLocalString(8527, "Triathlon");
        case 28: return GetLocalString(8528, "Wght Pent");
        case 29: return GetLocalString(8529, "Biathlon");
        case 30: return GetLocalString(8530, "Tetrathlon");
        case 31: return GetLocalString(8531, "Super Wght");
        case 32: return GetLocalString(8532, "Octathlon");
        default: return {};
    }
}

std::string fullEventName(int code) {
    switch (code) {
        case 6: return GetLocalString(15410, "Steeplechase");
        case 7: return GetLocalString(15411, "Half Marathon");
        case 17: return GetLocalString(15412, "Weight Throw");
        case 20: return GetLocalString(15413, "Sprint Medley Relay");
        case 21: return GetLocalString(15414, "Distance Medley Relay");
        case 22: return GetLocalString(15415, "Shuttle Hurdle Relay");
        case 25: return GetLocalString(15416, "Indoor Pentathlon");
        case 26: return GetLocalString(15417, "Outdoor Pentathlon");
        case 28: return GetLocalString(15418, "Weight Pentathlon");
        case 31: return GetLocalString(15419, "Super Weight");
        default: return eventName(code);
    }
}

std::string relayName(int kind) {
    switch (kind) {
        case 1: return GetLocalString(8541, "Relay");
        case 2: return GetLocalString(8542, "Sprint Medley Relay");
        case 3: return GetLocalString(8543, "Distance Medley Relay");
        case 4: return GetLocalString(8544, "Shuttle Hurdle Relay");
        default: return {};
    }
}

bool needsDistance(int code) { return eventClass(code, 0) == EventClass::Timed; }

long roadRaceDistance(int code, std::string_view unit) {
    const bool yards = isEnglishUnit(unit);
    if (code == event::kHalfMarathon) return yards ? 23073 : 21098;
    if (code == event::kMarathon) return yards ? 46145 : 42195;
    return 0;
}

int flatRaceEvent(long distance, long dashDistance) { return distance <= dashDistance ? event::kDash : event::kRun; }

namespace {

// A quotient written as a whole number, or with the decimals it needs (up to two).
std::string formatQuotient(long numerator, long denominator) {
    if (numerator % denominator == 0) return std::to_string(numerator / denominator);
    std::string text = fmt::format("{:.2f}", static_cast<double>(numerator) / static_cast<double>(denominator));
    while (text.back() == '0') text.pop_back();
    return text;
}

}  // namespace

std::string FormatEventDistance(long distance, int event, std::string_view unit, int legs) {
    const bool english = isEnglishUnit(unit);
    const std::string unitSuffix = english ? "y" : "m";
    switch (event) {
        case event::kMileRun:
            // Tenths of a mile, without a leading zero for less than a mile (".5").
            if (distance % 10 == 0) return std::to_string(distance / 10);
            return (distance >= 10 ? std::to_string(distance / 10) : std::string{}) + "." + std::to_string(distance % 10);
        case event::kWalk:
            if (distance < 100) return std::to_string(distance) + GetLocalString(8545, " Mile");
            return std::to_string(distance) + unitSuffix;
        case event::kHalfMarathon:
        case event::kMarathon:
            return {};
        default:
            break;
    }
    if (distance == 0) return {};
    std::string text;
    if (event == event::kRelay || event == event::kShuttleHurdleRelay) {
        if (legs <= 0) legs = 4;
        text = std::to_string(legs) + "x" + formatQuotient(distance, legs);
    } else {
        text = std::to_string(distance);
    }
    if (event == event::kRelay && distance < 200) return text + GetLocalString(8545, " Mile");
    return text + unitSuffix;
}

}  // namespace sk
