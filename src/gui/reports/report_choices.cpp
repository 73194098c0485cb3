#include "gui/reports/report_choices.h"

#include <QComboBox>

#include "core/app/session.h"
#include "core/i18n/local_string.h"
#include "gui/dialog_fields.h"
#include "gui/text.h"

namespace sk::gui {

using Items = std::vector<std::pair<QString, QString>>;

QString anyCaption() { return qt(GetLocalString(12070, "(All)")); }

QComboBox* teamChoice(QWidget* parent) {
    Items teams{{anyCaption(), QString()}};
    for (const auto& team : session().teams)
        teams.emplace_back(qt(team.code + " - " + team.name), QString::number(team.team));
    return valueChoice(parent, teams, "");
}

QComboBox* sexChoice(QWidget* parent) {
    return valueChoice(parent,
                       {{anyCaption(), QString()},
                        {qt(GetLocalString(12075, "Female")), "F"},
                        {qt(GetLocalString(12076, "Male")), "M"}},
                       "");
}

}  // namespace sk::gui
