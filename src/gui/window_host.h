#pragma once
// Where the record windows appear: inside the main window's work area once the main window has
// named it, else as windows of their own (tests, a window opened before the main window exists).
//
// A window shown here can be opened again after a change of language: its Reopener, asked just
// before the window closes, returns what opens the same window (the same list, the same record)
// once more, built with the texts of the new language.

#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>

class QMdiArea;
class QWidget;

namespace sk::gui {

using Reopener = std::function<std::function<void()>()>;

void setWindowArea(QMdiArea* area);

// Shows `window` and gives it the focus; the window is deleted when it closes.
void showWindow(QWidget* window, Reopener reopener = {});

// A window that is built again the same way (a list, the coaches of one team).
Reopener rebuiltBy(std::function<QWidget*()> build);

// A record window built again over the record it shows when it closes (a new record once saved
// has its key): `build(key)` makes the window.
template <typename Window, typename Build>
Reopener reopenedOver(Window* window, Build build) {
    return [shown = QPointer<Window>(window), build] {
        const std::optional<std::int64_t> key = shown ? shown->record().key : std::nullopt;
        return [key, build] {
            Window* again = build(key);
            showWindow(again, reopenedOver(again, build));
        };
    };
}

// After a change of language: every window shown here is closed (a record window asks about its
// unsaved changes first) and opened again with the texts of the new language. A window that keeps
// its changes stays open as it was.
void reopenWindows();

}  // namespace sk::gui
