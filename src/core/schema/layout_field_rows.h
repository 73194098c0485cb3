#pragma once
// Keeping the catalogue of custom-layout fields (CUSTOMLAYOUTFIELDS) of an existing database up to
// date.

#include <span>

#include "core/db/database.h"
#include "core/schema/default_rows.h"

namespace sk::schema {

// Adds each row whose field the catalogue table does not list yet.
void addMissingLayoutFields(Database& db, std::span<const LayoutField> rows);

// Gives the rows of the phone numbers and of the secondary contact's names the descriptions and
// headings of the current catalogue.
void correctLayoutFieldTexts(Database& db);

}  // namespace sk::schema
