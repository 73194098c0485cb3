#pragma once
// Wind readings of results (RESULT.WIND): a signed reading in metres per second with one decimal
// ("+1.5", "-0.3") or "NWI" (no wind information).

#include <optional>
#include <string>
#include <string_view>

namespace sk {

// Whether results of the event take wind readings: races (Dash, Hurdles) of 200 or less and the long
// and triple jumps.
bool takesWindReading(int event, int distance);

// The stored text of a typed wind reading for a result of the event. Readings are taken for
// races (Dash, Hurdles) of 200 or less and for the long and triple jumps. An empty text gives an
// empty text (nothing to store). Gives nothing, after a message, when the reading is refused.
std::optional<std::string> NormalizeWindReading(std::string_view text, int event, int distance);

}  // namespace sk

namespace sk {

// Whether a stored reading is legal for records: up to +2.0 m/s, or +4.0 in a combined event;
// "+0.0" is a legal reading, while no reading at all (empty, "NWI") is never legal.
bool isLegalWind(std::string_view stored, bool inCombinedEvent);

}  // namespace sk
