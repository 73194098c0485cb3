#pragma once
// The age groups that reports split athletes into (AGEGROUPS).

#include <vector>

namespace sk {

class Database;

struct AgeGroup {
    int low = 0;         // Low_Age
    int high = 0;        // High_Age
    bool inUse = false;  // Yes_Use ("Use in Report")

    friend bool operator==(const AgeGroup&, const AgeGroup&) = default;
};

// The rule of every age range the coach keeps: the low age may not be above the high age. Shows
// the message and gives false when it is.
bool checkAgeRange(int low, int high);

// The age groups ordered by high and low age; with `inUseOnly` those ticked for reports.
std::vector<AgeGroup> loadAgeGroups(Database& db, bool inUseOnly);

// Replaces the list of age groups. Refused, leaving the list as it was, when a row breaks the
// age-range rule.
bool SaveAgeGroups(Database& db, const std::vector<AgeGroup>& groups);

}  // namespace sk
