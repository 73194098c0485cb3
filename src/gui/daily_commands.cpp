#include "gui/daily_commands.h"

#include <QAction>
#include <QKeyEvent>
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
constexpr const char* kDailyCommands[] = {"fileOpenNew", "athletes", "teams", "meets", "reportTopMarks"};

// The list shown in the active work-area window, if it shows one.
RecordBrowser* activeList(const MainWindow& window) {
    QMdiSubWindow* active = window.mdiArea()->activeSubWindow();
    if (!active || !active->widget()) return nullptr;
    if (auto* list = qobject_cast<RecordBrowser*>(active->widget())) return list;
    return active->widget()->findChild<RecordBrowser*>();
}

// Ctrl+F that no window at work took: the active list's search box, else the athletes list.
class FindKey : public QObject {
public:
    explicit FindKey(MainWindow& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Find))
            return false;
        if (RecordBrowser* list = activeList(window_)) {
            list->searchBox()->setFocus();
            list->searchBox()->selectAll();
        } else if (QAction* athletes = window_.command(QStringLiteral("athletes"))) {
            athletes->trigger();
        }
        return true;
    }

private:
    MainWindow& window_;
};

}  // namespace

void addDailyCommands(MainWindow& window) {
    auto* bar = window.addToolBar(qt(GetLocalString(15403, "Daily Commands")));
    bar->setObjectName(QStringLiteral("dailyCommands"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const char* name : kDailyCommands)
        if (QAction* action = window.command(QString::fromLatin1(name))) bar->addAction(action);

    if (QAction* open = window.command(QStringLiteral("fileOpenNew"))) open->setShortcut(QKeySequence::Open);

    // Ctrl+F reaches the main window only when the window at work has no search of its own (a
    // recording grid finds its athletes itself), so a key of the main window's cannot take it.
    window.installEventFilter(new FindKey(window));
}

}  // namespace sk::gui
