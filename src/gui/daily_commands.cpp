#include "gui/daily_commands.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include "core/i18n/local_string.h"
#include "gui/main_window.h"
#include "gui/record/record_browser.h"
#include "gui/text.h"

namespace sk::gui {
namespace {

// The commands of the toolbar by their menu names; one the menus do not offer yet is left out.
constexpr const char* kDailyCommands[] = {"fileOpenNew", "athletes", "teams", "meets", "meetResults", "reportTopMarks"};

// The list shown in the active work-area window, if it shows one.
RecordBrowser* activeList(const MainWindow& window) {
    QMdiSubWindow* active = window.mdiArea()->activeSubWindow();
    if (!active || !active->widget()) return nullptr;
    if (auto* list = qobject_cast<RecordBrowser*>(active->widget())) return list;
    return active->widget()->findChild<RecordBrowser*>();
}

}  // namespace

void addDailyCommands(MainWindow& window) {
    auto* bar = window.addToolBar(qt(GetLocalString(15403, "Daily Commands")));
    bar->setObjectName(QStringLiteral("dailyCommands"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const char* name : kDailyCommands)
        if (QAction* action = window.command(QString::fromLatin1(name))) bar->addAction(action);

    if (QAction* open = window.command(QStringLiteral("fileOpenNew"))) open->setShortcut(QKeySequence::Open);

    auto* find = new QAction(&window);
    find->setObjectName(QStringLiteral("find"));
    find->setShortcut(QKeySequence::Find);
    QObject::connect(find, &QAction::triggered, &window, [&window] {
        if (RecordBrowser* list = activeList(window)) {
            list->searchBox()->setFocus();
            list->searchBox()->selectAll();
            return;
        }
        if (QAction* athletes = window.command(QStringLiteral("athletes"))) athletes->trigger();
    });
    window.addAction(find);
}

}  // namespace sk::gui
