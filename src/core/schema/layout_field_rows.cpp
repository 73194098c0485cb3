#include "core/schema/layout_field_rows.h"

namespace sk::schema {

void addMissingLayoutFields(Database& db, std::span<const LayoutField> rows) {
    for (const auto& row : rows) {
        if (db.scalarInt("SELECT count(*) FROM CUSTOMLAYOUTFIELDS WHERE FieldName = ?", row.name).value_or(0) > 0)
            continue;
        db.exec("INSERT INTO CUSTOMLAYOUTFIELDS (FieldName, Description, Size, Abbr) VALUES (?, ?, ?, ?)", row.name,
                row.description, row.size, row.abbreviation);
    }
}

void correctLayoutFieldTexts(Database& db) {
    constexpr const char* kCorrected[] = {
        "DAYP1",   "EVEP1",    "FAXP1",    "DAYP2",    "EVEP2",         "FAXP2",           "CELLP1",
        "CELLP2",  "EVEP1P2",  "CELLP1P2", "EVEP2P2",  "CELLP2P2",      "SECONDARYLAST",   "SECONDARYFIRST1",
        "SECONDARYFIRST2",
    };
    auto update = db.prepare("UPDATE CUSTOMLAYOUTFIELDS SET Description = ?, Abbr = ? WHERE FieldName = ?");
    for (const char* name : kCorrected) {
        const LayoutField* row = customLayoutField(name);
        update.reset();
        update.bindAll(row->description, row->abbreviation, row->name);
        update.execute();
    }
}

}  // namespace sk::schema
