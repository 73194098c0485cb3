#pragma once
// The table of one standard list. Each STDNAME row names a table of its own (StdFile) holding the
// list's qualifying marks, looked up through three indexes.

#include <string>
#include <vector>

#include "core/db/database.h"

namespace sk::schema {

// The layout of a standard list's table named `name`.
TableDef standardListTable(std::string name);

// The look-up indexes Hi_Age, Bracket and Open.
std::vector<IndexDef> standardListIndexes();

// Drops and creates again the look-up indexes of one standard list's table. Throws on failure.
void rebuildStandardListIndexes(Database& db, const std::string& table);

// Drops and creates again the look-up indexes of every standard list's table. A table that
// cannot take them is reported and left; false when the person chose to leave.
bool RebuildStandardListIndexes(Database& db);

}  // namespace sk::schema
