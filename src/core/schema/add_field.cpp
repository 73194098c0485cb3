/*
 * Adds fields to an existing table or resizes its text fields through the Database. A thrown
 * exception becomes false, reported with a message when adding and through the error log when
 * resizing.
 */
#include "core/schema/add_field.h"

#include <exception>

#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"

namespace sk {

bool AddField(Database& db, std::string_view table, FieldType type, std::string_view field, int size,
              const std::optional<std::string>& defaultText) {
    // Size, empty-text permission and default apply only to Text fields; for other types, size and
    // defaultText are ignored.
    FieldDef def{std::string(field), type};
    if (type == FieldType::Text) {
        def.size = size;
        def.allowZeroLength = true;
        if (defaultText) def.defaultValue = *defaultText;
    }
    return AddField(db, table, def);
}

bool AddField(Database& db, std::string_view table, const FieldDef& field) {
    try {
        // A field added with a default holds it in every existing row at once.
        db.addField(table, field);
        return true;
    } catch (const std::exception&) {
        showMessage(GetLocalString(7440, "Problem adding Field: ") + field.name + GetLocalString(7441, " to Table: ") +
                    std::string(table));
        return false;
    }
}

bool ResizeField(Database& db, std::string_view table, std::string_view field, int size) {
    try {
        db.resizeTextField(table, field, size);
        return true;
    } catch (const std::exception&) {
        // ErrorSource is set before HandleError so the logged failure names this procedure.
        ErrorSource = "basUtil.ResizeField";
        HandleError(false);
        return false;
    }
}

}  // namespace sk
