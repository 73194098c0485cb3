#include "gui/recording/meet_choice.h"

#include <QInputDialog>

#include <vector>

#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/i18n/local_string.h"
#include "gui/text.h"

namespace sk::gui {

std::optional<std::int64_t> chooseMeet(QWidget* parent) {
    QStringList names;
    std::vector<std::int64_t> keys;
    auto st = session().db().query("SELECT MEET, COALESCE(MNAME, ''), START FROM MEET ORDER BY START DESC, MNAME");
    while (st.step()) {
        keys.push_back(st.int64(0));
        names << qt(st.text(1)) + QStringLiteral("  ") + qt(st.text(2));
    }
    if (keys.empty()) {
        showMessage(GetLocalString(13093, "Please add a meet first."));
        return std::nullopt;
    }
    bool ok = false;
    const QString chosen = QInputDialog::getItem(parent, qt(GetLocalString(13094, "Choose a Meet")),
                                                 qt(GetLocalString(13095, "Meet:")), names, 0, false, &ok);
    if (!ok) return std::nullopt;
    return keys[static_cast<std::size_t>(std::max<qsizetype>(0, names.indexOf(chosen)))];
}

}  // namespace sk::gui
