#pragma once
// The athletes chosen on the athlete report form, one RATHINFO row each: rosters, mailing labels
// and contact lists print from it.

#include <cstdint>
#include <optional>
#include <string>

#include "core/db/database.h"
#include "core/db/date.h"
#include "core/reports/report_name.h"

namespace sk {
struct Options;
}

namespace sk::reports {

// The choices of the athlete report form; an empty text or nothing chooses all.
struct AthleteReportFilter {
    std::optional<std::int64_t> team;  // TEAM.Team
    std::string group, subGroup, schoolYear;
    std::string sex;  // "M" or "F"
    std::optional<int> lowAge, highAge;  // ages on the options' age-up date
    enum class Status { Active, Inactive, Both } status = Status::Active;
    std::optional<int> birthMonth;  // 1 to 12
};

// "City, ST 12345", leaving out what is empty.
std::string CityStateZip(const std::string& city, const std::string& state, const std::string& zip);

// Empties RATHINFO and writes one row per athlete the filter chooses, ordered by team code and
// name, with the custom and registration prompts of the options. Returns the number of rows.
int GetAthletesForReports(Database& teamDb, Database& reportDb, const AthleteReportFilter& filter,
                          const Options& options, Date today);

}  // namespace sk::reports
