#include "gui/main_window.h"

#include <QMdiArea>
#include <QStatusBar>

#include "core/app/version.h"

namespace sk::gui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)) {
    setCentralWidget(mdi_);
    showDatabaseCaption({});
    statusBar()->showMessage(tr("No Database Open"));
    resize(1024, 720);
}

void MainWindow::showDatabaseCaption(const QString& databasePath) {
    const QString title = QString::fromUtf8(kAppTitle);
    setWindowTitle(title + " - Database: " + (databasePath.isEmpty() ? QStringLiteral("No Database Open") : databasePath));
}

}  // namespace sk::gui
