// StrideKeeper: the desktop program.
//
// Start-up order: the interface language and its strings, then the main window, which on its first
// showing checks for another running copy, runs the set-up checks and reopens the last database.

#include <QApplication>

#include "core/app/ui.h"
#include "core/app/version.h"
#include "gui/language_select.h"
#include "gui/main_window.h"
#include "gui/program_icon.h"
#include "gui/qt_ui.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(sk::kAppTitle));
    QApplication::setApplicationVersion(QString::fromUtf8(sk::kVersion));
    QApplication::setDesktopFileName(QStringLiteral("stridekeeper"));
    QApplication::setWindowIcon(sk::gui::programIcon());

    // 1. The interface language: the stored choice, or the person's at the language dialog.
    sk::gui::chooseLanguage(nullptr, true);

    // 2. The main window, with the dialogs of the Ui port shown over it.
    sk::gui::MainWindow window;
    sk::gui::QtUi ui(window);
    sk::ScopedUi installed(ui);
    window.show();
    return QApplication::exec();
}
