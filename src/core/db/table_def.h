#pragma once
// Tables, fields and indexes described as data. The storage layer creates tables from these,
// adds missing fields and rebuilds indexes; the schema folder holds the definitions themselves.

#include <optional>
#include <string>
#include <vector>

#include "core/db/value.h"
#include "core/util/text.h"  // sameName: names compare the way the engine compares them

namespace sk {

enum class FieldType { Boolean, Byte, Integer, Long, Single, Date, Text, AutoNumber };

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Text;
    int size = 0;                 // characters, for Text only
    bool allowZeroLength = false;  // Text only: whether "" may be stored
    bool required = false;
    Value defaultValue = Null{};  // Null: no default
};

struct IndexDef {
    std::string name;
    std::vector<std::string> fields;  // a leading '-' sorts that field descending
    bool primary = false;
    bool unique = false;
};

struct TableDef {
    std::string name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;

    const FieldDef* field(std::string_view fieldName) const;
};

// Short constructors that keep the table definitions readable.
inline FieldDef autoNumber(std::string name) { return {std::move(name), FieldType::AutoNumber}; }
inline FieldDef boolean(std::string name) { return {std::move(name), FieldType::Boolean}; }
inline FieldDef byteField(std::string name) { return {std::move(name), FieldType::Byte}; }
inline FieldDef integer(std::string name) { return {std::move(name), FieldType::Integer}; }
inline FieldDef longField(std::string name) { return {std::move(name), FieldType::Long}; }
inline FieldDef single(std::string name) { return {std::move(name), FieldType::Single}; }
inline FieldDef date(std::string name) { return {std::move(name), FieldType::Date}; }
inline FieldDef text(std::string name, int size) { return {std::move(name), FieldType::Text, size}; }

// The field rule of most Team database tables: every Text field allows the empty string and every
// Byte and Integer field defaults to 0. Returns the changed definition.
TableDef withFieldRule(TableDef table);

// The SQL type name used for a field, and the range a whole-number type may hold.
const char* sqlType(FieldType type);
std::optional<std::pair<long long, long long>> integerRange(FieldType type);

}  // namespace sk
