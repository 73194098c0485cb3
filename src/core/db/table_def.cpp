/*
 * Looks up fields by name, applies the Team field rule, and maps field types to SQL type names and
 * whole-number ranges.
 */
#include "core/db/table_def.h"

#include <algorithm>

namespace sk {

const FieldDef* TableDef::field(std::string_view fieldName) const {
    // The returned pointer points into `fields` and is valid only until that vector changes; the
    // first field whose name matches is returned.
    auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldDef& f) { return sameName(f.name, fieldName); });
    return it == fields.end() ? nullptr : &*it;
}

TableDef withFieldRule(TableDef table) {
    for (auto& f : table.fields) {
        if (f.type == FieldType::Text) f.allowZeroLength = true;
        // Only a Null default is replaced and a default already set is kept; Long fields are left
        // unchanged.
        if ((f.type == FieldType::Byte || f.type == FieldType::Integer) && isNull(f.defaultValue))
            f.defaultValue = std::int64_t{0};
    }
    return table;
}

const char* sqlType(FieldType type) {
    switch (type) {
    case FieldType::Boolean:
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::AutoNumber: return "INTEGER";
    case FieldType::Single: return "REAL";
    case FieldType::Date:
    case FieldType::Text: return "TEXT";
    }
    // Reached only for a value outside the listed enumerators.
    return "TEXT";
}

std::optional<std::pair<long long, long long>> integerRange(FieldType type) {
    switch (type) {
    case FieldType::Boolean: return std::pair{0LL, 1LL};
    case FieldType::Byte: return std::pair{0LL, 255LL};
    case FieldType::Integer: return std::pair{-32768LL, 32767LL};
    case FieldType::Long:
    case FieldType::AutoNumber: return std::pair{-2147483648LL, 2147483647LL};
    // Single, Date and Text have no whole-number range.
    default: return std::nullopt;
    }
}

}  // namespace sk
