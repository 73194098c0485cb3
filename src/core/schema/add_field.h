#pragma once
// Adding and widening fields of an existing table, as layout upgrades do.

#include <optional>
#include <string>
#include <string_view>

#include "core/db/database.h"

namespace sk {

// Adds the field when the table has none of that name (in any letter case; then nothing changes
// and the result is true). A Text field allows the empty text and, with `defaultText`, takes it as
// its default, which every existing row then holds; other types are added with the type alone.
// A failure shows "Problem adding Field: <field> to Table: <table>" and gives false.
bool AddField(Database& db, std::string_view table, FieldType type, std::string_view field, int size = 0,
              const std::optional<std::string>& defaultText = std::nullopt);

// The same for a field described in full (type, size, default).
bool AddField(Database& db, std::string_view table, const FieldDef& field);

// Gives a Text field a new size, keeping its contents; nothing is done when it has that size
// already. False when the field could not be resized (the failure is written to the error log).
bool ResizeField(Database& db, std::string_view table, std::string_view field, int size);

}  // namespace sk
