#pragma once
// Creating the tables of the Team database from the catalogue, with their starting rows.

#include <functional>
#include <string>
#include <string_view>

#include "core/db/database.h"
#include "core/schema/team_tables.h"

namespace sk::schema {

// Creates a table and writes its starting rows (`fillRows`, may be empty), all or nothing. A failure
// goes to error reporting under the table's procedure name; the result is then false and
// `failure`, when given, receives the engine's description.
bool createTable(Database& db, const TableSpec& spec, const std::function<void()>& fillRows,
                 std::string* failure = nullptr);

// "Problem Creating the " + description + " Table", then the engine's description of the failure.
void showTableCreationProblem(std::string_view description, std::string_view failure);

// Where a newly created CODE table takes its rows from: the built-in codes (a new database) or
// the reference file Codes.txt (a table missing from an existing database).
enum class StartingCodes { BuiltIn, FromCodesFile };

// Creates one table of the Team database with its starting rows (see createTable).
bool createTeamDatabaseTable(Database& db, std::string_view table, StartingCodes codes,
                             std::string* failure = nullptr);

}  // namespace sk::schema

namespace sk {

// Creates every Team database table the file lacks, in catalogue order, and makes sure MTEVENTE
// has its unique MtEv index. Returns false, after "Didn't create Database", when a creation fails.
bool CreateMissingTables(Database& db);

}  // namespace sk
