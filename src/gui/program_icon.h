#pragma once
// The program's icon (windows, task bar, the desktop's menu), drawn as SVG among the shipped data.

#include <QIcon>

namespace sk::gui {

// The icon, or a null icon when the file or the SVG image plugin is missing.
QIcon programIcon();

}  // namespace sk::gui
