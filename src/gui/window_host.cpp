#include "gui/window_host.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <utility>
#include <vector>

#include "gui/widgets/tab_order.h"
#include "gui/window_places.h"

namespace sk::gui {
namespace {

QPointer<QMdiArea>& area() {
    static QPointer<QMdiArea> current;
    return current;
}

struct Shown {
    QPointer<QWidget> window;
    Reopener reopener;
};

std::vector<Shown>& shownWindows() {
    static std::vector<Shown> shown;
    return shown;
}

}  // namespace

void setWindowArea(QMdiArea* workArea) { area() = workArea; }

void showWindow(QWidget* window, Reopener reopener) {
    auto& shown = shownWindows();
    std::erase_if(shown, [](const Shown& entry) { return entry.window.isNull(); });
    shown.push_back({window, std::move(reopener)});

    window->setAttribute(Qt::WA_DeleteOnClose);
    if (area()) {
        QMdiSubWindow* frame = area()->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        keepPlace(frame, window);
        // A window that closes itself (Close, Escape) takes its frame along.
        QObject::connect(window, &QObject::destroyed, frame, &QObject::deleteLater);
        frame->show();
        area()->setActiveSubWindow(frame);
    } else {
        window->show();
        window->activateWindow();
    }
    // Typing starts in the first field (a new record's first field, a list's search box).
    if (QWidget* first = firstField(window)) first->setFocus();
    else window->setFocus();
}

Reopener rebuiltBy(std::function<QWidget*()> build) {
    return [build] {
        return [build] { showWindow(build(), rebuiltBy(build)); };
    };
}

void reopenWindows() {
    // What each window shows is taken before any of them closes.
    std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> plan;
    for (const auto& entry : shownWindows())
        if (entry.window && entry.window->isVisible())
            plan.emplace_back(entry.window, entry.reopener ? entry.reopener() : std::function<void()>{});
    for (auto& [window, open] : plan) {
        // A window closed with another one (a meet's event dialogs) has gone already.
        if (!window || !window->isVisible() || !window->close()) continue;
        if (open) open();
    }
}

}  // namespace sk::gui
