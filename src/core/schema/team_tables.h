#pragma once
// The tables of the Team database as data: fields in order with types, sizes and defaults, and
// every index with its name, fields and flags. Creation, default rows and the checks made on open
// work from this catalogue.

#include <string_view>
#include <vector>

#include "core/db/table_def.h"

namespace sk::schema {

// A table with the procedure name its creation reports failures under.
struct TableSpec {
    TableDef def;
    // The qualified name under which the table's creation reports a failure
    // ("basSetup.CreateMeetTable").
    std::string_view procedure;
};

// The 29 tables in the order the open sequence checks them.
const std::vector<TableSpec>& teamTables();

// One table of the catalogue by name (any letter case); throws std::out_of_range for a name that
// is not a Team database table.
const TableSpec& teamTable(std::string_view name);

// The number of characters a Text field of a Team database table holds; 0 when it is not a Text
// field. Windows limit typing with it.
int storedTextSize(std::string_view table, std::string_view field);

}  // namespace sk::schema
