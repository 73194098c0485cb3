#pragma once
// The meets of a generated club over its seasons, and the events of each meet.

#include <vector>

#include "generated_rows.h"
#include "random.h"

namespace sk::bench {

// `perSeason` meets in each season firstSeason..lastSeason, in date order: indoor meets in
// winter, outdoor meets in spring and summer, cross country in autumn. Keys are not set.
std::vector<GeneratedMeet> makeSchedule(Random& random, int perSeason, int firstSeason, int lastSeason);

// One more outdoor meet after the planned ones of `season` (`serial` counts them from 1).
GeneratedMeet extraMeet(Random& random, int season, int serial);

// The events of a meet for both sexes, numbered from 1, with keys from `nextKey` on: open events
// at school meets, events by age range at age-group meets, relays, notes on junior-varsity races,
// and at championships combined events with their sub-events.
std::vector<GeneratedMeetEvent> meetProgramme(Random& random, const GeneratedMeet& meet, Key& nextKey);

// True when an athlete of `age` may enter an event of the age range `loHi` (low*100 + high).
bool ageFits(int loHi, int age);

}  // namespace sk::bench
