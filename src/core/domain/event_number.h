#pragma once
// What the coach types for a meet event: its number ("12", "12A"), its session and its distance.
// A refused text shows its message through the Ui port and gives nothing.

#include <optional>
#include <string>
#include <string_view>

namespace sk {

// An event or session number: 1 to 999 and an optional letter A to Z.
struct EventNumber {
    int number = 0;
    std::string letter;

    friend bool operator==(const EventNumber&, const EventNumber&) = default;
};

// "12A" gives 12 and "A"; the letter may be typed in either case.
std::optional<EventNumber> ParseEventNumber(std::string_view text);

// The same rules for a session number; an empty text means no session (number 0). Result events
// keep their session in a byte, so `maximum` is 255 for them and 999 for entry events.
std::optional<EventNumber> ParseSessionNumber(std::string_view text, int maximum);

// The stored distance of a typed distance: whole metres or yards, or miles with one decimal for
// the Mile Run, stored in tenths ("1.5" gives 15). An empty text gives 0.
std::optional<long> ParseEventDistance(std::string_view text, int event);

}  // namespace sk
