#include "core/reports/report_age_groups.h"

namespace sk::reports {

int ageAtMeet(std::optional<Date> birth, int storedAge, Date agesCountOn) {
    return birth ? GetAge(birth, agesCountOn) : storedAge;
}

RowAgeGroup eventAgeGroup(int loHi, AgeGrouping grouping) { return {loHi, AgeRangeText(loHi, grouping)}; }

ReportAgeGroups ReportAgeGroups::load(Database& teamDb) { return ReportAgeGroups(loadAgeGroups(teamDb, true)); }

RowAgeGroup ReportAgeGroups::of(int age) const {
    if (age > 0)
        for (const auto& group : groups_)
            if (group.low <= age && age <= group.high)
                return {makeLoHi(group.low, group.high), AgeRangeName(group.low, group.high)};
    return {99, AgeRangeName(0, 99)};
}

}  // namespace sk::reports
