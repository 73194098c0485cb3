#pragma once
// Standard files: each STDNAME row names a file of qualifying marks kept in a table of its own,
// named by the file's name (StdFile), which is also the designator printed beside a mark that
// meets it. The name comes from a person, so only plain names of at most four characters are
// taken, and the table is always named through quoteName. "MULT" is reserved for the set of
// multiple standards (the options' STAN1 to STAN5).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/domain/list_grouping.h"
#include "core/domain/marks.h"

namespace sk {

class Database;

inline constexpr std::string_view kMultipleStandards = "MULT";
inline constexpr std::size_t kMostMultipleStandards = 5;

struct StandardFile {
    std::string stdFile{};      // the name of the file's table and its designator
    std::string descript{};
    std::string ageGroups{};    // a ListGrouping letter
    bool betterThan = true;   // a mark meets the standard when at least as good (else when worse)

    std::optional<ListGrouping> grouping() const { return listGroupingFromCode(ageGroups); }
};

// One row of a standard file's table.
struct StandardRow {
    std::int64_t std = 0;     // the row's key; 0 for a row not yet saved
    int loAge = 0;
    int hiAge = 99;
    Mark score = 0;           // the standard mark
    std::int32_t distance = 0;
    int event = 0;
    std::string sex{};
    std::string ir = "I";
    std::string evSpec{};
    std::string english = "M";  // the unit of the mark: "E" English or "M" metric
    int bracket = 0;
    std::string division{};
};

std::vector<StandardFile> LoadStandardFiles(Database& db);
// The files of one grouping, by name: the choice of the multiple-standards dialog.
std::vector<StandardFile> standardFilesForGrouping(Database& db, ListGrouping grouping);
std::optional<StandardFile> findStandardFile(Database& db, std::string_view name);

// The rows of a file in the order the printed list uses; none when its table is missing.
std::vector<StandardRow> LoadStandardRows(Database& db, std::string_view name);

// Creates a file and its table with every check. False when refused.
bool CreateStandardFile(Database& db, StandardFile file);

// Copies the rows of `from` into `to` and says how many; nothing when refused.
std::optional<std::int64_t> CopyStandards(Database& db, std::string_view from, std::string_view to);

// Adds one row with the checks; a row of the same key is refused. Gives the row's key.
std::optional<std::int64_t> AddStandardRow(Database& db, std::string_view file, StandardRow row);
// Writes a row edited in the file's grid; "Could not update standard." when it cannot.
bool UpdateStandardRow(Database& db, std::string_view file, const StandardRow& row);
bool DeleteStandardRow(Database& db, std::string_view file, std::int64_t std);

// Deletes a whole file (its table and its STDNAME row) after the question.
bool DeleteStandardFile(Database& db, std::string_view name);

// The STDNAME row and table of a file that arrives by import, when no file of that name exists.
// Throws on failure (the caller's unit of work undoes it).
void AddstandardDefinition(Database& db, const StandardFile& file);
// Adds a row to a file's table, numbering it after the highest key; throws on failure.
std::int64_t insertStandardRow(Database& db, std::string_view file, const StandardRow& row);

// The multiple standards: at most five file names, written to STAN1 to STAN5 of the options row
// and the options record. False when refused.
bool SaveMultipleStandards(Database& db, const std::vector<std::string>& names);

// Whether `name` may name a standard file's table: a plain name of at most four characters that
// is not "MULT".
bool isStandardFileName(std::string_view name);

}  // namespace sk
