#pragma once
// Changing the checks of an existing table. The engine cannot alter a column's checks in place, so
// the table is built again under the new definition: its rows are copied over, its indexes made
// again, all or nothing.

#include <string>
#include <string_view>

#include "core/db/table_def.h"

namespace sk {

class Database;

// The check that keeps a whole-number field within the range of its type. Its name carries the
// range, which is how the range of an existing field is found again.
std::string rangeCheckSql(std::string_view table, std::string_view field, FieldType type);

// Builds the table again from `createSql` (its CREATE TABLE statement under the table's own name),
// copying every row and remaking every index. Throws and leaves the table as it was when a row
// does not fit the new definition.
void rebuildTable(Database& db, std::string_view table, const std::string& createSql);

// Widens a whole-number field from the range of `from` to the range of `to` (an Integer field to
// Long), keeping its rows, its place among the fields and the table's indexes. False, with nothing
// changed, when the field does not carry the check of `from` (already widened, or missing).
bool widenIntegerField(Database& db, std::string_view table, std::string_view field, FieldType from, FieldType to);

}  // namespace sk
