#pragma once
// Ages in whole years, age ranges and their texts.
//
// An age range is stored as low*100 + high ("LO_HI"): low 0 means no lower limit ("and under"),
// high 99 no upper limit ("and over"), and 99 alone is the open range 0 to 99.

#include <optional>
#include <string>
#include <string_view>

#include "core/db/date.h"

namespace sk {

// How a meet (MEET.AGEGROUPS) or a report splits athletes by age: "D" by divisions, "O" open,
// anything else by age groups.
enum class AgeGrouping { AgeGroups, Divisions, Open };
AgeGrouping ageGroupingFromCode(std::string_view code);

// Whole years on `onDate`; a birthday on the date itself counts as reached. 0 when either date is
// missing.
int GetAge(std::optional<Date> birth, std::optional<Date> onDate);

// The same day `years` earlier; 29 February becomes 28 February in a year without it.
Date yearsBefore(Date date, int years);

// The latest birth date of someone who is at least `age` on `onDate`, and the earliest birth date
// of someone who is at most `age` on `onDate`:
//   GetAge(birth, onDate) >= age  exactly when  birth <= latestBirthAtAge(onDate, age)
//   GetAge(birth, onDate) <= age  exactly when  birth >= earliestBirthAtAge(onDate, age)
Date latestBirthAtAge(Date onDate, int age);
Date earliestBirthAtAge(Date onDate, int age);

// A birth date typed with a two-digit year may land in the future: such a date is moved back 100
// years.
Date CorrectBirthCentury(Date typed, Date today);

inline int lowAgeOf(int loHi) { return loHi / 100; }
inline int highAgeOf(int loHi) { return loHi % 100; }
inline int makeLoHi(int low, int high) { return low * 100 + high; }

// The short text of an age range: "10-12", "12 & Under", "15-Ov"; the open range 99 reads
// "Senior" under age groups, "Open" under divisions and nothing when the grouping is open.
std::string AgeRangeText(int loHi, AgeGrouping grouping);

// The long text of an age range: "Open", "10 and Under", "17 and Over", "11 - 12".
std::string AgeRangeName(int low, int high);

}  // namespace sk
