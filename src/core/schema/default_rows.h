#pragma once
// The rows some Team database tables start with. Each function fills a table just created.

#include "core/db/database.h"

namespace sk::schema {

// Seven age groups, all in use: 0-8, 9-10, 11-12, 13-14, 15-16, 17-18 and 0-99.
void addAgeGroupRows(Database& db);
// The seven age brackets from Sub-Bantam to Masters.
void addBracketRows(Database& db);
// The codes of a new database, with descriptions in the interface language.
void addDefaultCodes(Database& db);
// The codes listed in the reference file Codes.txt; when it is missing, says so and writes the two
// "HS" rows (group and meet type).
void addCodesFromFile(Database& db);
// Athlete registration types "A" to "L" and team registration types 1 to 12.
void addAthleteRegistrationRows(Database& db);
void addTeamRegistrationRows(Database& db);
// The catalogue of athlete fields a custom layout may use.
void addCustomLayoutFieldRows(Database& db);

// One row of that catalogue: the field, its description, the width of its column and the
// column's heading.
struct LayoutField {
    const char* name;
    const char* description;
    int size;
    const char* abbreviation;
};
// The catalogue row of a field (any letter case); nullptr for a field the catalogue lacks.
const LayoutField* customLayoutField(std::string_view name);

}  // namespace sk::schema
