#pragma once
// A relay team (RELAY row) names its runners in the fields ATH(1) to ATH(8), one per leg.

#include <string>

namespace sk {

inline constexpr int kRelayLegCount = 8;

// "ATH(1)" to "ATH(8)", quoted for SQL.
inline std::string relayLegField(int leg) { return "\"ATH(" + std::to_string(leg) + ")\""; }

}  // namespace sk
