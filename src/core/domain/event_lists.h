#pragma once
// The fixed event lists: the sub-events of each combined event and the default events of a meet.
// Flat races are named Dash or Run by the dash distance in use, like every other flat race.

#include <string_view>
#include <vector>

namespace sk {

struct EventAndDistance {
    int event = 0;
    long distance = 0;  // metres (the Mile Run in tenths of a mile)

    friend bool operator==(const EventAndDistance&, const EventAndDistance&) = default;
};

// The Outdoor Pentathlon of young athletes starts with the 80 m hurdles: when the low age of its
// range is 13 or less. The open range (no limit either way) is not a young range.
bool usesYouthHurdles(int lowAge, int highAge);

// The sub-events of a combined event in order (none for Biathlon, Tetrathlon and other codes).
// `sex` "F" picks the women's list.
std::vector<EventAndDistance> subEventList(int combinedEvent, std::string_view sex, bool youthHurdles,
                                           long dashDistance);

// The default individual events of an indoor or outdoor meet for one sex.
std::vector<EventAndDistance> defaultEventList(bool indoor, std::string_view sex, long dashDistance);

}  // namespace sk
