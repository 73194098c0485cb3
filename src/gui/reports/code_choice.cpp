#include "gui/reports/code_choice.h"

#include "core/app/session.h"
#include "gui/dialog_fields.h"
#include "gui/text.h"

namespace sk::gui {

QComboBox* codeChoice(QWidget* parent, int type, const QString& everyCode) {
    std::vector<std::pair<QString, QString>> items{{everyCode, QString()}};
    for (const auto& code : session().codes)
        if (code.type == type) items.emplace_back(qt(code.abbr + " - " + code.description), qt(code.abbr));
    return valueChoice(parent, items, "");
}

}  // namespace sk::gui
