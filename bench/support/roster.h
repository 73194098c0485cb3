#pragma once
// Teams and athletes of a generated club: names, sexes, birth dates, careers of one to six
// seasons and the events each athlete trains for.

#include <vector>

#include "generated_rows.h"
#include "random.h"

namespace sk::bench {

// Teams alternate between schools and age-group clubs, starting with a school.
std::vector<GeneratedTeam> makeTeams(int count);

// `count` athletes spread over the teams, with careers that overlap the seasons
// firstSeason..lastSeason.
std::vector<GeneratedAthlete> makeAthletes(Random& random, int count, const std::vector<GeneratedTeam>& teams,
                                           int firstSeason, int lastSeason);

// A last name and a first name for the athlete key (the same key always gets the same name).
struct AthleteName {
    std::string last, first, initial;
};
AthleteName athleteName(Key athlete, const std::string& sex);

}  // namespace sk::bench
