#include "gui/widgets/choices.h"

#include <QComboBox>

#include "core/app/session.h"
#include "core/i18n/local_string.h"
#include "gui/data_watch.h"
#include "gui/text.h"

namespace sk::gui {

void addSexChoices(QComboBox* box) {
    box->addItem(QString(), QString());
    box->addItem(qt(GetLocalString(11520, "Male")), QStringLiteral("M"));
    box->addItem(qt(GetLocalString(11521, "Female")), QStringLiteral("F"));
}

void addUnitChoices(QComboBox* box) {
    box->addItem(qt(GetLocalString(11522, "Metric")), QStringLiteral("M"));
    box->addItem(qt(GetLocalString(11523, "English")), QStringLiteral("E"));
}

void addCodeChoices(QComboBox* box, int codeType) {
    fillChoices(box, {"CODE"}, [codeType](QComboBox* list) {
        list->addItem(QString(), QString());
        for (const auto& code : session().codes)
            if (code.type == codeType) list->addItem(qt(code.abbr + " - " + code.description), qt(code.abbr));
    });
}

void addTeamCodeChoices(QComboBox* box) {
    fillChoices(box, {"TEAM"}, [](QComboBox* list) {
        list->addItem(QString(), QString());
        for (const auto& team : session().teams) {
            list->addItem(qt(team.code + " - " + team.name), qt(team.code));
            list->setItemData(list->count() - 1, QVariant::fromValue<qlonglong>(team.team), kRowKeyRole);
        }
    });
}

void addTeamChoices(QComboBox* box) {
    fillChoices(box, {"TEAM"}, [](QComboBox* list) {
        list->addItem(QString(), QVariant::fromValue<qlonglong>(0));
        for (const auto& team : session().teams)
            list->addItem(qt(team.code + " - " + team.name), QVariant::fromValue<qlonglong>(team.team));
    });
}

}  // namespace sk::gui
