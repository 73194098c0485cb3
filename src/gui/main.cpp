// StrideKeeper: the desktop program.

#include <QApplication>

#include "core/app/version.h"
#include "gui/language_select.h"
#include "gui/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(sk::kAppTitle));
    QApplication::setApplicationVersion(QString::fromUtf8(sk::kVersion));
    sk::gui::chooseLanguage(nullptr, true);
    sk::gui::MainWindow window;
    window.show();
    return QApplication::exec();
}
