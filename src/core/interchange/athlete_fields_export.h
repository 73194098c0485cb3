#pragma once
// The athlete fields export: chosen fields of every athlete as a comma-separated file
// ("SKAthleteFields-01.csv" to "-10.csv"): UTF-8, one header row of the fields' headings, one row
// per athlete ordered by last and first name, RFC 4180 quoting.
//
// Values: the team as its code, NAME as "Last, First", AGE in whole years today, dates as
// "YYYY-MM-DD", yes/no fields as "Y" or "N", and registration codes (REG3, CURR_YR, PREV_YR: one
// letter per registration type) as the names of their types, separated by spaces.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/interchange/vn3_export.h"

namespace sk {

class Database;

// One field of the list the person chooses from (CUSTOMLAYOUTFIELDS, by description).
struct AthleteFieldChoice {
    std::string fieldName;
    std::string description;
    std::string heading;
};
std::vector<AthleteFieldChoice> athleteFieldChoices(Database& db);

// The file the next export writes in `folder`: the first free number from 01 to 10; with all ten
// there, number 01 after saying so.
std::filesystem::path athleteFieldsFileName(const std::filesystem::path& folder);

// Writes the chosen fields (names from the list, in the order given) of the athletes the filter
// lets through (its sex and active choice). Gives the file written; nothing after a refusal ("No
// fields were selected for export.", a field not in the list, a folder that cannot be written).
std::optional<std::filesystem::path> ExportAthleteFields(Database& db, const std::vector<std::string>& fields,
                                                         const ExportFilter& filter,
                                                         const std::filesystem::path& folder);

}  // namespace sk
