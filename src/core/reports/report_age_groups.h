#pragma once
// The age an athlete had at a meet, and the age group a report row is printed under.
//
//   const int age = ageAtMeet(birth, storedAge, meets.get(meet).agesCountOn);
//   const RowAgeGroup group = ageGroups.of(age);            // report age groups
//   const RowAgeGroup group = eventAgeGroup(loHi, grouping); // the meet event's own range

#include <optional>
#include <string>
#include <vector>

#include "core/db/date.h"
#include "core/domain/age.h"
#include "core/domain/age_groups.h"

namespace sk {
class Database;
}

namespace sk::reports {

// Whole years on the date the meet counts ages on; the stored age when the birth date is unknown.
int ageAtMeet(std::optional<Date> birth, int storedAge, Date agesCountOn);

// A row's LO_HI and AGEGROUP.
struct RowAgeGroup {
    int loHi = 99;
    std::string text;
    friend bool operator==(const RowAgeGroup&, const RowAgeGroup&) = default;
};

// The meet event's own age range, as its short text under the grouping ("10-12", "Senior").
RowAgeGroup eventAgeGroup(int loHi, AgeGrouping grouping);

// The report age groups (AGEGROUPS ticked "Use in Report").
class ReportAgeGroups {
public:
    static ReportAgeGroups load(Database& teamDb);
    explicit ReportAgeGroups(std::vector<AgeGroup> groups) : groups_(std::move(groups)) {}

    // The first group (by high, then low age) that holds the age; an age no group holds (an
    // athlete without a birth date, one older than every group) falls in the open range.
    RowAgeGroup of(int age) const;

private:
    std::vector<AgeGroup> groups_;
};

}  // namespace sk::reports
