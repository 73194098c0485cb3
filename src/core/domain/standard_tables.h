#pragma once
// The tables of the standard lists. Each STDNAME row names a table of its own; the names are typed
// by people, so only plain names (letters, digits and "_", not starting with a digit) of tables
// that exist are given.

#include <string>
#include <string_view>
#include <vector>

namespace sk {

class Database;

bool isPlainTableName(std::string_view name);
std::vector<std::string> standardListTables(Database& db);

}  // namespace sk
