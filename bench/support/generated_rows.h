#pragma once
// The rows the generator builds in memory before it writes them: what the roster, the meet
// schedule and the results share.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/db/date.h"
#include "performance_model.h"

namespace sk::bench {

using Key = std::int64_t;

struct GeneratedTeam {
    Key key = 0;
    std::string code, name, shortName;
    bool school = true;  // a school team competes in school meets, a club in age-group meets
};

struct GeneratedAthlete {
    Key key = 0;
    std::size_t team = 0;  // index into the teams
    std::string sex;       // "M" or "F"
    Date birth;
    int firstSeason = 0, lastSeason = 0;
    // Spreads better than average in each family; only the trained families are entered.
    std::array<double, kFamilies> ability{};
    std::array<bool, kFamilies> trains{};

    int ageOn(Date day) const;
    bool activeIn(int season) const { return firstSeason <= season && season <= lastSeason; }
};

enum class MeetSetting { Outdoor, Indoor, CrossCountry };

struct GeneratedMeet {
    Key key = 0;
    std::string name, location;
    Date start;
    int season = 0;
    MeetSetting setting = MeetSetting::Outdoor;
    bool school = true;        // school meet (open events) or age-group meet (events by age)
    bool english = false;      // field marks in feet and inches
    bool yards = false;        // races in yards (with English marks)
    bool handTimed = false;
    bool championship = false; // prelims and finals, combined events
    bool scored = false;       // places earn points
    bool imported = false;     // empty notes and flags left unset, as an import leaves them
};

struct GeneratedMeetEvent {
    Key key = 0;
    int mtev = 0;
    std::string mtevx;
    int loHi = 99;
    int distance = 0;
    int event = 0;
    std::string sex, ir = "I", evSpec, unit = "M";
    Key multiEvent = 0;                // the combined event a sub-event belongs to
    std::vector<std::size_t> subEvents; // of a combined event: indexes of its sub-events
    int legs = 0;                      // runners of a relay

    Family family() const { return familyOf(event, distance, unit); }
    bool relay() const { return ir == "R"; }
};

}  // namespace sk::bench
