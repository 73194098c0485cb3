/*
 * Builds the teams and athletes of a generated club. makeTeams gives the first eight teams fixed
 * names and numbers the rest; makeAthletes draws each athlete's sex, career, birth date, trained
 * families and abilities from the shared Random. athleteName derives a name from the key alone,
 * with no draw, so names never shift the random stream. ageOn turns the birth date into an age on
 * a meet day.
 */
#include "roster.h"

#include <array>
#include <chrono>
#include <string_view>

namespace sk::bench {
namespace {

struct TeamName {
    std::string_view code, name, shortName;
};
constexpr std::array<TeamName, 8> kTeamNames{{{"NHS", "Northside High School", "Northside"},
                                               {"LTC", "Lakeside Track Club", "Lakeside TC"},
                                               {"RHS", "Riverside High School", "Riverside"},
                                               {"HAC", "Hillcrest Athletic Club", "Hillcrest AC"},
                                               {"EHS", "Eastlake High School", "Eastlake"},
                                               {"SSC", "Summit Striders", "Summit"},
                                               {"WHS", "Westfield High School", "Westfield"},
                                               {"PRR", "Pine Ridge Runners", "Pine Ridge"}}};

constexpr std::array<std::string_view, 64> kLastNames{
    "Smith",   "Johnson", "Williams", "Brown",    "Jones",     "Garcia",  "Miller",    "Davis",
    "Rodriguez", "Martinez", "Hernandez", "Lopez", "Gonzalez", "Wilson",  "Anderson",  "Thomas",
    "Taylor",  "Moore",   "Jackson",  "Martin",   "Lee",       "Perez",   "Thompson",  "White",
    "Harris",  "Sanchez", "Clark",    "Ramirez",  "Lewis",     "Robinson", "Walker",   "Young",
    "Allen",   "King",    "Wright",   "Scott",    "Torres",    "Nguyen",  "Hill",      "Flores",
    "Green",   "Adams",   "Nelson",   "Baker",    "Hall",      "Rivera",  "Campbell",  "Mitchell",
    "Carter",  "Roberts", "O'Brien",  "Müller",   "Schmidt",   "Dubois",  "Moreau",    "Rossi",
    "Kowalski", "Novak",  "Jensen",   "Larsen",   "MacDonald", "Fitzgerald", "Okafor", "Van der Berg"};
constexpr std::array<std::string_view, 32> kMenFirst{
    "James", "John",   "Robert", "Michael", "William", "David",  "Richard", "Joseph",
    "Thomas", "Daniel", "Matthew", "Anthony", "Mark",  "Steven", "Andrew",  "Joshua",
    "Kevin", "Brian",  "Ryan",   "Jacob",   "Tyler",   "Ethan",  "Noah",    "Lucas",
    "Mateo", "Liam",   "Jonas",  "Luca",    "Hugo",    "Pablo",  "Kwame",   "José"};
constexpr std::array<std::string_view, 32> kWomenFirst{
    "Mary",   "Patricia", "Jennifer", "Linda",  "Elizabeth", "Susan",  "Jessica", "Sarah",
    "Karen",  "Emily",    "Ashley",   "Emma",   "Olivia",    "Sophia", "Ava",     "Isabella",
    "Mia",    "Abigail",  "Madison",  "Chloe",  "Grace",     "Zoe",    "Hannah",  "Lily",
    "Amélie", "Lena",     "Sofia",    "Chiara", "Ingrid",    "Maja",   "Amara",   "Zoë"};

// The families an athlete trains for: a main one and often a second that goes with it.
constexpr std::array<std::array<Family, 2>, 10> kSpecialities{{{Family::Sprint, Family::Jumps},
                                                               {Family::Sprint, Family::Hurdles},
                                                               {Family::Sprint, Family::Sprint},
                                                               {Family::Middle, Family::Distance},
                                                               {Family::Middle, Family::Sprint},
                                                               {Family::Distance, Family::Distance},
                                                               {Family::Jumps, Family::Vertical},
                                                               {Family::Throws, Family::Throws},
                                                               {Family::Hurdles, Family::Jumps},
                                                               {Family::Multi, Family::Hurdles}}};

}  // namespace

int GeneratedAthlete::ageOn(Date day) const {
    int age = int(day.year()) - int(birth.year());
    // The year difference drops by one until the birthday is reached: a birth on the 10th of a
    // month gives one year less on the 9th of that month than on the 10th.
    if (day.month() < birth.month() || (day.month() == birth.month() && day.day() < birth.day())) --age;
    return age;
}

std::vector<GeneratedTeam> makeTeams(int count) {
    std::vector<GeneratedTeam> teams;
    for (int i = 0; i < count; ++i) {
        GeneratedTeam team;
        team.key = i + 1;
        // Keys run from 1 and even indices are schools, so among the named teams the schools are
        // NHS, RHS, EHS and WHS.
        team.school = i % 2 == 0;
        if (i < int(kTeamNames.size())) {
            team.code = kTeamNames[std::size_t(i)].code;
            team.name = kTeamNames[std::size_t(i)].name;
            team.shortName = kTeamNames[std::size_t(i)].shortName;
        } else {
            // Teams past the table get generated names, such as T9 and High School 9 for index 8.
            team.code = "T" + std::to_string(i + 1);
            team.name = (team.school ? "High School " : "Track Club ") + std::to_string(i + 1);
            team.shortName = team.code;
        }
        teams.push_back(std::move(team));
    }
    return teams;
}

std::vector<GeneratedAthlete> makeAthletes(Random& random, int count, const std::vector<GeneratedTeam>& teams,
                                           int firstSeason, int lastSeason) {
    using namespace std::chrono;
    std::vector<GeneratedAthlete> athletes;
    athletes.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        GeneratedAthlete a;
        a.key = i + 1;
        // Athletes are dealt to teams in turn, so team sizes differ by at most one.
        a.team = std::size_t(i) % teams.size();
        a.sex = random.chance(0.5) ? "M" : "F";
        // Careers start before the first season too, so that the oldest season is not all novices.
        const int careerLength = random.between(1, 6);
        // Drawing the first season from firstSeason - length + 1 makes every career meet the
        // range: with seasons from 10 and a length of 3, the career starts no earlier than 8 and
        // ends no earlier than 10.
        a.firstSeason = random.between(firstSeason - careerLength + 1, lastSeason);
        a.lastSeason = a.firstSeason + careerLength - 1;
        // School athletes start at 13 to 15, club athletes at 9 to 17; the birth year follows from
        // the first season.
        const int startAge = teams[a.team].school ? random.between(13, 15) : random.between(9, 17);
        // Days stop at 28, so every month gives a valid date.
        const Date birth{year{a.firstSeason - startAge}, month{unsigned(random.between(1, 12))},
                         day{unsigned(random.between(1, 28))}};
        a.birth = birth;
        // Entry 0 is the main family, drawn around 0.3, and entry 1 the second, around -0.2; where
        // both name one family, the second draw replaces the first.
        const auto& speciality = kSpecialities[std::size_t(random.between(0, int(kSpecialities.size()) - 1))];
        for (int k = 0; k < 2; ++k) {
            const auto f = std::size_t(speciality[std::size_t(k)]);
            a.trains[f] = true;
            a.ability[f] = random.normal(k == 0 ? 0.3 : -0.2, 1.0);
        }
        athletes.push_back(a);
    }
    return athletes;
}

AthleteName athleteName(Key athlete, const std::string& sex) {
    // Spreads neighbouring keys over the lists; the same key always gives the same name.
    const auto mixed = static_cast<std::uint64_t>(athlete) * 0x9E3779B97F4A7C15ull;
    const auto& firsts = sex == "F" ? kWomenFirst : kMenFirst;
    AthleteName name;
    name.last = kLastNames[(mixed >> 20) % kLastNames.size()];
    name.first = firsts[(mixed >> 40) % firsts.size()];
    const auto initial = (mixed >> 8) % 30;
    // Values 26 to 29 leave the initial empty, 4 in 30 athletes.
    if (initial < 26) name.initial = std::string(1, char('A' + initial));
    return name;
}

}  // namespace sk::bench
