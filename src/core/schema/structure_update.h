#pragma once
// The structure update: run after every open of a Team database. It adds only what the layout
// lacks (fields, catalogue rows), widens fields and fills in what older layouts left empty, and
// marks the database with the current layout version. Running it again changes nothing.

#include <span>
#include <string_view>

#include "core/db/database.h"

namespace sk {

// A field the update adds where missing, with its type as an older layout may lack it. Fields of
// the current layout take their full definition (size, default) from the layout.
struct FieldAddition {
    std::string_view table;
    FieldDef field;
};

// The fields added first (OPTIONS folders and report name formats, MEET places, TEAM region and
// contact, OPTIONS signature, standards and places, RESULT.MultiResultID, RECNAME kind and flag,
// COACHES split names and flags), and those added later (join dates, deadlines, custom values and
// prompts, average kilometre, computed points and automatic scoring).
std::span<const FieldAddition> earlierFieldAdditions();
std::span<const FieldAddition> laterFieldAdditions();

// Adds each field where missing; a field that cannot be added is reported and the rest go on.
void addFields(Database& db, std::span<const FieldAddition> fields);

// Runs the structure update on the database. Failures go to error reporting; false when the
// person chose to leave (nothing of the update is then kept).
bool RunStructureUpdate(Database& db);

}  // namespace sk
