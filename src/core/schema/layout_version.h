#pragma once
// The layout version of a Team database: OPTIONS.DbVersion, a three-character number ("2.0",
// "4.1") followed by one or two letters ("Ab", "Ce"). Databases carry the version of the layout
// they were last brought to; "4.1Ce" is the current one.

#include <string>
#include <string_view>

namespace sk {

class Database;

inline constexpr std::string_view kCurrentLayout = "4.1Ce";

// True when the layout `current` comes before `step`. False when the two are equal or `current`
// is empty. The numbers are compared by value; with equal numbers the first letters by character
// code, and then, when both have one, the second letters.
bool VersionOlder(std::string_view current, std::string_view step);

// The DbVersion of the first options row; empty when the table has no row or no such field.
std::string ReadLayoutVersion(Database& db);

// True when the database was written by an earlier release and must be converted before use: it
// has no layout version at all, or an older one.
bool NeedsConversion(Database& db);

}  // namespace sk
