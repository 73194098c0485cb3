#pragma once
// Where the record windows appear: inside the main window's work area once the main window has
// named it, else as windows of their own (tests, a window opened before the main window exists).

class QMdiArea;
class QWidget;

namespace sk::gui {

void setWindowArea(QMdiArea* area);

// Shows `window` and gives it the focus; the window is deleted when it closes.
void showWindow(QWidget* window);

}  // namespace sk::gui
