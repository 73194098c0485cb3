#pragma once
// The rows of the athlete, team and meet browsers: one query each, narrowed by the browser's
// filter (the default favourite's choices when the browser opens). Cells hold the stored values
// in the order of the browser's columns; the front end shows and sorts them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/db/date.h"
#include "core/db/value.h"

namespace sk {

class Database;

// One row of a browser: the record's key and its cells.
struct BrowseRow {
    std::int64_t key = 0;
    std::vector<Value> cells;
};

// Athletes: an empty code selects every athlete.
struct AthleteBrowseFilter {
    std::string teamCode{}, group{}, subGroup{}, schoolYear{};
    bool activeOnly = false;
};
// Cells: last, first, initial, sex, team code, group, subgroup, school year, birth (ISO date),
// id number, inactive (0 or 1). By last, first name and initial.
enum AthleteBrowseColumn : int {
    AthleteLast, AthleteFirst, AthleteInitial, AthleteSex, AthleteTeam, AthleteGroup, AthleteSubGroup,
    AthleteSchoolYear, AthleteBirth, AthleteIdNo, AthleteInactive,
};
std::vector<BrowseRow> browseAthletes(Database& db, const AthleteBrowseFilter& filter);

// Cells: code, name, short name, type ("AGE"/"SCH"), region, city, state, number of athletes.
// By team code.
enum TeamBrowseColumn : int { TeamCode, TeamName, TeamShort, TeamType, TeamRegion, TeamCity, TeamState, TeamAthletes };
std::vector<BrowseRow> browseTeams(Database& db);

// Meets: an empty meet type selects every type; the dates bound the start date.
struct MeetBrowseFilter {
    std::string meetType{};
    std::optional<Date> since{}, until{};
};
// Cells: name, start, end (ISO dates), kind letter ("T", "C", "R"), course ("I", "O"), meet type,
// age grouping ("A", "D", "O"), location. Newest first.
enum MeetBrowseColumn : int {
    MeetName, MeetStart, MeetEnd, MeetKindLetter, MeetCourse, MeetType, MeetGrouping, MeetLocation,
};
std::vector<BrowseRow> browseMeets(Database& db, const MeetBrowseFilter& filter);

}  // namespace sk
