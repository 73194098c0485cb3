#include "gui/program_icon.h"

#include <QFile>

#include "core/app/paths.h"

namespace sk::gui {

QIcon programIcon() {
    const auto file = QString::fromStdString((paths::sharedData() / "icons" / "stridekeeper.svg").string());
    return QFile::exists(file) ? QIcon(file) : QIcon();
}

}  // namespace sk::gui
