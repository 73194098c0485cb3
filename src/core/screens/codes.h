#pragma once
// Codes: the short texts of six types that classify athletes (group, subgroup, school year),
// meets (meet type), events (division) and teams (region). Other tables keep the code text itself,
// so renaming or removing a code rewrites every row that uses it, favourite filters included.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

class Database;

namespace codetype {
inline constexpr int Group = 0;
inline constexpr int SubGroup = 1;
inline constexpr int SchoolYear = 2;
inline constexpr int MeetType = 3;
inline constexpr int EventDivision = 4;
inline constexpr int Region = 5;
inline constexpr int Count = 6;
}  // namespace codetype

// "Group", "Sub Group", "School Year", "Meet Type", "Event Division", "Region"; empty for a type
// outside 0 to 5.
std::string codeTypeName(int type);

// The code window's help text, one line per kind of code.
std::vector<std::string> codeHelpLines();

struct CodeRow {
    int type = 0;
    std::string code;         // CODE.Abbr
    std::string description;  // CODE.Desc
};

enum class CodeOrder {
    TypeAndCode,  // by type, then code
    Code,         // by code, short numeric codes by value ("2" before "10")
    Description,
};

// The codes of one type, or of every type.
std::vector<CodeRow> ListCodes(Database& db, std::optional<int> type, CodeOrder order = CodeOrder::TypeAndCode);
std::optional<CodeRow> findCode(Database& db, int type, std::string_view code);

// Rewrites every use of `oldCode` of the type as `newCode` (an empty new code clears it): athletes'
// group, subgroup and school year, meets' type, the division of both kinds of meet events and of
// records, and the matching favourite-filter column. Region codes are kept only in teams and are
// not rewritten.
void UpdateCodes(Database& db, int type, std::string_view newCode, std::string_view oldCode);

// Saves a new code (`previousCode` none) or an edited one. A changed code is confirmed first and
// rewritten everywhere; a code changed to one that exists merges the two. Refusals show their
// message and change nothing.
bool SaveCode(Database& db, std::optional<int> type, std::string code, std::string description,
              std::optional<std::string> previousCode);

// Renames a code, keeping its description (the command line's rename).
bool RenameCode(Database& db, int type, std::string_view from, std::string_view to);

// Asks, then clears the code from every row and favourite filter that uses it and deletes it.
bool RemoveCode(Database& db, int type, std::string_view code);

}  // namespace sk
