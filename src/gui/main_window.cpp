#include "gui/main_window.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

#include "core/app/version.h"
#include "core/i18n/local_string.h"
#include "gui/language_select.h"

namespace sk::gui {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      mdi_(new QMdiArea(this)),
      setupMenu_(menuBar()->addMenu(QString())),
      preferencesMenu_(setupMenu_->addMenu(QString())),
      languageAction_(preferencesMenu_->addAction(QString())) {
    setCentralWidget(mdi_);
    connect(languageAction_, &QAction::triggered, this, &MainWindow::openLanguagePreference);
    retranslate();
    showDatabaseCaption({});
    statusBar()->showMessage(tr("No Database Open"));
    resize(1024, 720);
}

void MainWindow::retranslate() {
    setupMenu_->setTitle(QString::fromUtf8(GetLocalString(7003, "Set-&up")));
    preferencesMenu_->setTitle(QString::fromUtf8(GetLocalString(7004, "&Preferences")));
    languageAction_->setText(QString::fromUtf8(GetLocalString(7005, "&Language Preference")));
}

void MainWindow::openLanguagePreference() {
    if (gui::chooseLanguage(this, false)) retranslate();
}

void MainWindow::showDatabaseCaption(const QString& databasePath) {
    const QString title = QString::fromUtf8(kAppTitle);
    setWindowTitle(title + " - Database: " + (databasePath.isEmpty() ? QStringLiteral("No Database Open") : databasePath));
}

}  // namespace sk::gui
