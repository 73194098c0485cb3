#pragma once
// Which OPTIONS column feeds which field of the options record, and which screen writes it. The
// load, the preference saves and the default row all work from this one table.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/app/options.h"
#include "core/db/value.h"

namespace sk {

class Database;
class Statement;

// Who writes a column: one of the preference screens, or code of its own (the version on load,
// the last folder, the multiple-standards choice).
enum class OptionWriter {
    SystemPreferences,
    ReportPreferences,
    DirectoryPreferences,
    RegistrationPreferences,
    Elsewhere
};

// A text inside one of the record's lists (custom prompts, phone prompts, standard lists).
using OptionListText = std::string& (*)(Options&);

using OptionField = std::variant<std::string Options::*, bool Options::*, int Options::*, std::optional<Date> Options::*,
                                 OptionListText>;

struct OptionColumn {
    std::string_view name;
    OptionField field;
    OptionWriter writer;
    bool keepWhenBlank = false;  // a blank text leaves the record's label as it was
};

const std::vector<OptionColumn>& optionColumns();

// The column named `name` (any letter case); throws std::out_of_range for a name the table lacks.
const OptionColumn& optionColumn(std::string_view name);

// The record's text that a Text column feeds; throws std::bad_variant_access for another column.
std::string& optionText(Options& record, const OptionColumn& column);

// The record field of a column as a value to store, and a stored value read into the record.
Value optionValue(Options& record, const OptionColumn& column);
void readOptionValue(Options& record, const OptionColumn& column, const Statement& row, int index);

// Writes the columns of `writer` from `record` into the options row; columns the table lacks are
// left out.
void writeOptionColumns(Database& db, Options record, OptionWriter writer);

// True when `columns` (the fields of a table) holds `name` in any letter case.
bool hasColumn(const std::vector<std::string>& columns, std::string_view name);

}  // namespace sk
