/*
 * Plans the generated meets of each season and the events of each meet. makeSchedule lays out
 * indoor, outdoor and cross-country meets at spread dates, draws their flags from the shared
 * Random and keeps each (name, day) pair unique; extraMeet adds plain outdoor meets after them.
 * meetProgramme expands one meet into numbered event rows: for each sex and age range, the list
 * chosen by setting and flags, then junior-varsity races and relays, and at school championships a
 * combined event whose sub-events share its number. Age ranges are packed as low*100 + high, which
 * ageFits unpacks.
 */
#include "meet_schedule.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <set>
#include <string_view>
#include <utility>

namespace sk::bench {
namespace {

using namespace std::chrono;

constexpr std::array<std::string_view, 12> kVenues{"Northside", "Riverside",    "Eastlake",     "Hillcrest",
                                                   "Westfield", "Oak Park",     "Cedar Grove",  "Maple Valley",
                                                   "Summit",    "Pine Ridge",   "Bayview",      "Fairview"};
// Each kind starts with a space because it is appended straight to the venue, as "Summit" + "
// Relays".
constexpr std::array<std::string_view, 4> kOutdoorKinds{" Invitational", " Relays", " Dual Meet", " Open"};
constexpr std::array<std::string_view, 3> kChampionships{"County Championships", "District Championships",
                                                         "State Qualifier"};

// The age ranges of age-group meets: 12 and under, 13-14, 15-16, 17-18, 19 and over.
constexpr std::array<int, 5> kAgeRanges{12, 1314, 1516, 1718, 1999};

// Adds `offset` days through sys_days, so an offset past the month's end rolls on: March 15 plus
// 95 days gives June 18.
Date dayOfSeason(int season, unsigned month, unsigned day, int offset) {
    return year_month_day{sys_days{year_month_day{year{season}, std::chrono::month{month}, std::chrono::day{day}}} +
                          days{offset}};
}

struct EventId {
    int event;
    int distance;
    std::string_view unit;  // empty: the meet's field unit
};

// The sub-events of the combined events, in order (Decathlon, Heptathlon of women and of men,
// indoor Pentathlon of women).
const std::vector<EventId>& subEventsOf(int event, const std::string& sex) {
    // Function-local statics are built once and returned by reference, so a caller may keep the
    // reference. Only the Decathlon list has ten entries, enough to reach the "O" sub-number in
    // meetProgramme.
    static const std::vector<EventId> decathlon{{1, 100, "M"}, {11, 0, "M"}, {13, 0, "M"}, {9, 0, "M"},
                                                {1, 400, "M"}, {5, 110, "M"}, {14, 0, "M"}, {10, 0, "M"},
                                                {16, 0, "M"}, {2, 1500, "M"}};
    static const std::vector<EventId> heptathlonWomen{{5, 100, "M"}, {9, 0, "M"},  {13, 0, "M"}, {1, 200, "M"},
                                                      {11, 0, "M"},  {16, 0, "M"}, {2, 800, "M"}};
    static const std::vector<EventId> heptathlonMen{{1, 60, "M"}, {11, 0, "M"}, {13, 0, "M"},   {9, 0, "M"},
                                                    {5, 60, "M"}, {10, 0, "M"}, {2, 1000, "M"}};
    static const std::vector<EventId> pentathlonWomen{{5, 60, "M"}, {9, 0, "M"}, {13, 0, "M"}, {11, 0, "M"},
                                                      {2, 800, "M"}};
    // Any code other than 23 and 25 gets a Heptathlon, chosen by sex alone.
    if (event == 23) return decathlon;
    if (event == 25) return pentathlonWomen;
    return sex == "F" ? heptathlonWomen : heptathlonMen;
}

// Track events are chosen by yard, English or metric measure, then field events are added. `loHi`
// 12 marks the youngest range, which gets 80 m hurdles and fewer field events.
std::vector<EventId> outdoorEvents(const GeneratedMeet& meet, const std::string& sex, int loHi) {
    const bool men = sex == "M";
    const bool youngest = loHi == 12;
    std::vector<EventId> list;
    // Yard meets list distances in yards; event 3 counts tenths of a mile, so {3, 10} is one mile.
    if (meet.yards) {
        list = {{1, 100, "E"}, {1, 220, "E"}, {1, 440, "E"}, {2, 880, "E"}, {3, 10, "E"}, {3, 20, "E"},
                {5, men ? 120 : 100, "E"}};
    } else if (meet.english) {
        list = {{1, 100, "M"}, {1, 200, "M"}, {1, 400, "M"}, {2, 800, "M"}, {2, 1600, "M"}, {3, 10, "E"},
                {2, 3200, "M"}, {5, men ? 110 : 100, "M"}, {5, 300, "M"}};
    } else {
        list = {{1, 100, "M"}, {1, 200, "M"}, {1, 400, "M"}, {2, 800, "M"}, {2, 1500, "M"}, {2, 3000, "M"},
                {5, youngest ? 80 : men ? 110 : 100, "M"}, {5, 400, "M"}};
        // Only metric championships add the 5000 and an event 6 race of 3000.
        if (meet.championship) list.insert(list.end(), {{2, 5000, "M"}, {6, 3000, "M"}});
    }
    // Field events get an empty unit and so take the meet's field unit. The youngest range skips
    // 10, 12 and 15, and 15 appears only at championships.
    for (int field : {9, 10, 11, 12, 13, 14, 15, 16}) {
        if (youngest && (field == 10 || field == 12 || field == 15)) continue;
        if (field == 15 && !meet.championship) continue;
        list.push_back({field, 0, ""});
    }
    return list;
}

// The list is the same for both sexes and every age range; only the English flag changes it,
// swapping the 1500 and 3000 for the Mile and 3200.
std::vector<EventId> indoorEvents(const GeneratedMeet& meet) {
    std::vector<EventId> list{{1, 60, "M"}, {1, 200, "M"}, {1, 400, "M"}, {2, 800, "M"}};
    if (meet.english) list.insert(list.end(), {{3, 10, "E"}, {2, 3200, "M"}});
    else list.insert(list.end(), {{2, 1500, "M"}, {2, 3000, "M"}});
    list.insert(list.end(), {{5, 60, "M"}, {9, 0, ""}, {10, 0, ""}, {11, 0, ""}, {12, 0, ""}, {13, 0, ""},
                             {17, 0, ""}});
    return list;
}

// English meets race 30 or 20 tenths of a mile at any age. Metric races lengthen with the range,
// and the default covers 1718, 1999 and the open range 99 of school meets.
std::vector<EventId> crossCountryEvents(const GeneratedMeet& meet, const std::string& sex, int loHi) {
    if (meet.english) return {{3, sex == "M" ? 30 : 20, "E"}};
    switch (loHi) {
    case 12: return {{2, 2000, "M"}};
    case 1314: return {{2, 3000, "M"}};
    case 1516: return {{2, 4000, "M"}};
    default: return {{2, sex == "M" ? 8000 : 5000, "M"}};
    }
}

// Indoor is checked before yards, so an indoor meet always gets the metric 800 and 1600.
std::vector<EventId> relayEvents(const GeneratedMeet& meet) {
    if (meet.setting == MeetSetting::CrossCountry) return {};
    if (meet.setting == MeetSetting::Indoor) return {{19, 800, "M"}, {19, 1600, "M"}};
    if (meet.yards) return {{19, 440, "E"}, {19, 1760, "E"}};
    return {{19, 400, "M"}, {19, 1600, "M"}};
}

// The combined event of a championship for one sex: outdoors the Decathlon and the Heptathlon,
// indoors the Heptathlon and the Pentathlon.
int combinedEvent(const GeneratedMeet& meet, const std::string& sex) {
    if (meet.setting == MeetSetting::Indoor) return sex == "M" ? 24 : 25;
    return sex == "M" ? 23 : 24;
}

}  // namespace

// 1314 allows ages 13 and 14; 12 has low 0, so any age up to 12; 1999 allows 19 to 99; the open
// range 99 allows 0 to 99.
bool ageFits(int loHi, int age) {
    const int low = loHi / 100;
    const int high = loHi % 100;
    return age >= low && age <= high;
}

// Every flag and name is drawn from `random` in a fixed order per meet, so adding or moving a draw
// changes every later meet for the same seed.
std::vector<GeneratedMeet> makeSchedule(Random& random, int perSeason, int firstSeason, int lastSeason) {
    std::vector<GeneratedMeet> meets;
    std::set<std::pair<std::string, int>> taken;  // name and day: the Name index is unique
    for (int season = firstSeason; season <= lastSeason; ++season) {
        // Each setting gets at least one meet: with `perSeason` 53, indoor gets 10, cross country
        // 53*3/20 = 7 and outdoor the other 36; with 6 the counts are 1, 1 and 4.
        const int indoor = std::max(1, perSeason / 5);
        const int crossCountry = std::max(1, perSeason * 3 / 20);
        const int outdoor = std::max(1, perSeason - indoor - crossCountry);
        const auto plan = [&](MeetSetting setting, int count, unsigned month, unsigned day, int span) {
            for (int i = 0; i < count; ++i) {
                GeneratedMeet meet;
                meet.season = season;
                meet.setting = setting;
                // Meet i starts span*i/count days after the first day, plus 0 to 2 days: 36
                // outdoor meets over 95 days fall about 2.6 days apart.
                meet.start = dayOfSeason(season, month, day, span * i / count + random.between(0, 2));
                meet.school = setting == MeetSetting::CrossCountry ? random.chance(0.8) : random.chance(0.6);
                // Older seasons were more often measured in feet and inches, the oldest in yards.
                const double age = double(lastSeason - season) / std::max(1, lastSeason - firstSeason);
                // Only school meets may be English, with a chance of 0.2 in the last season rising
                // to 0.6 in the first; with a single season `age` is 0.
                meet.english = meet.school && random.chance(0.2 + 0.4 * age);
                meet.yards = meet.english && setting == MeetSetting::Outdoor && season == firstSeason &&
                             random.chance(0.5);
                meet.handTimed = setting != MeetSetting::CrossCountry ? random.chance(0.15) : random.chance(0.5);
                // The last max(1, count/8) meets of an indoor or outdoor season are championships,
                // such as the four latest of 36; cross country has none.
                meet.championship = setting != MeetSetting::CrossCountry && i >= count - std::max(1, count / 8);
                meet.scored = meet.championship || random.chance(0.5);
                meet.imported = random.chance(0.3);
                const std::string venue(kVenues[std::size_t(random.between(0, int(kVenues.size()) - 1))]);
                if (setting == MeetSetting::CrossCountry) meet.name = venue + " Cross Country Invitational";
                else if (meet.championship)
                    meet.name = std::string(setting == MeetSetting::Indoor ? "Indoor " : "") +
                                std::string(kChampionships[std::size_t(random.between(0, 2))]);
                else if (setting == MeetSetting::Indoor) meet.name = venue + " Indoor Classic";
                else meet.name = venue + std::string(kOutdoorKinds[std::size_t(random.between(0, 3))]);
                meet.location = venue;
                const int dayNumber = int(sys_days{meet.start}.time_since_epoch().count());
                // Adds a " (n)" suffix, keeping the first 40 characters of the current name, and
                // raises n until the set accepts the pair.
                for (int copy = 2; !taken.insert({meet.name, dayNumber}).second; ++copy)
                    meet.name = meet.name.substr(0, 40) + " (" + std::to_string(copy) + ")";
                meets.push_back(std::move(meet));
            }
        };
        plan(MeetSetting::Indoor, indoor, 1, 8, 50);
        plan(MeetSetting::Outdoor, outdoor, 3, 15, 95);
        plan(MeetSetting::CrossCountry, crossCountry, 9, 5, 70);
    }
    // The stable sort keeps the planning order, indoor, outdoor, cross country, among meets of the
    // same day.
    std::stable_sort(meets.begin(), meets.end(),
                     [](const GeneratedMeet& a, const GeneratedMeet& b) { return sys_days{a.start} < sys_days{b.start}; });
    return meets;
}

// Extra meet `serial` falls `serial` days after June 25 and is named by its serial, so extra meets
// never share a name or a day; fields not set here keep their defaults.
GeneratedMeet extraMeet(Random& random, int season, int serial) {
    GeneratedMeet meet;
    meet.season = season;
    meet.setting = MeetSetting::Outdoor;
    meet.start = dayOfSeason(season, 6, 25, serial);
    meet.school = random.chance(0.5);
    meet.scored = random.chance(0.5);
    meet.name = "Summer Series " + std::to_string(serial);
    meet.location = "Fairview";
    return meet;
}

// Rows are numbered in the order they are added, men before women and range by range; `nextKey`
// advances for every row, sub-events included.
std::vector<GeneratedMeetEvent> meetProgramme(Random& random, const GeneratedMeet& meet, Key& nextKey) {
    std::vector<GeneratedMeetEvent> events;
    const std::string fieldUnit = meet.english ? "E" : "M";
    int number = 0;
    // Returns an index rather than a reference, because a later push_back may reallocate `events`.
    const auto add = [&](const EventId& id, const std::string& sex, int loHi, std::string note) {
        GeneratedMeetEvent e;
        e.key = nextKey++;
        e.mtev = ++number;
        e.loHi = loHi;
        e.event = id.event;
        e.distance = id.distance;
        e.unit = id.unit.empty() ? fieldUnit : std::string(id.unit);
        e.sex = sex;
        e.evSpec = std::move(note);
        events.push_back(std::move(e));
        return events.size() - 1;
    };
    // Drawn once per meet, so every sex and range gets the same junior-varsity races.
    const bool juniorVarsity = meet.school && meet.setting == MeetSetting::Outdoor && !meet.championship &&
                               random.chance(0.3);
    // School meets hold one open range, 99; age-group meets hold all five ranges for each sex.
    const std::vector<int> ranges = meet.school ? std::vector<int>{99}
                                                : std::vector<int>(kAgeRanges.begin(), kAgeRanges.end());
    for (const std::string sex : {"M", "F"}) {
        for (int loHi : ranges) {
            std::vector<EventId> list;
            switch (meet.setting) {
            case MeetSetting::Outdoor: list = outdoorEvents(meet, sex, loHi); break;
            case MeetSetting::Indoor: list = indoorEvents(meet); break;
            case MeetSetting::CrossCountry: list = crossCountryEvents(meet, sex, loHi); break;
            }
            const std::string note = meet.setting == MeetSetting::CrossCountry ? "XC" : "";
            for (const EventId& id : list) add(id, sex, loHi, note);
            if (juniorVarsity)
                for (const EventId& id : {EventId{1, 100, "M"}, EventId{2, 1600, "M"}, EventId{11, 0, ""},
                                          EventId{13, 0, ""}})
                    add(id, sex, loHi, "JV");
            for (const EventId& id : relayEvents(meet)) {
                const std::size_t at = add(id, sex, loHi, "");
                events[at].ir = "R";
                events[at].legs = 4;
            }
        }
        // Combined events come once per sex, in range 99, after that sex's ranges.
        if (meet.championship && meet.school) {
            const int combined = combinedEvent(meet, sex);
            const std::size_t parent = add({combined, 0, "M"}, sex, 99, "");
            const auto& subs = subEventsOf(combined, sex);
            for (std::size_t i = 0; i < subs.size(); ++i) {
                GeneratedMeetEvent sub;
                sub.key = nextKey++;
                // Sub-events bypass `add`: they share the parent's MTEV, leave `number` unchanged
                // and are told apart by MTEVX.
                sub.mtev = events[parent].mtev;
                // Sub-numbers run "1" to "9"; the tenth Decathlon event gets "O".
                sub.mtevx = i == 9 ? "O" : std::to_string(i + 1);
                sub.event = subs[i].event;
                sub.distance = subs[i].distance;
                sub.sex = sex;
                sub.multiEvent = events[parent].key;
                events.push_back(std::move(sub));
                // Each sub links to its parent by key, and the parent lists its subs by index,
                // which stays valid as `events` grows.
                events[parent].subEvents.push_back(events.size() - 1);
            }
        }
    }
    return events;
}

}  // namespace sk::bench
