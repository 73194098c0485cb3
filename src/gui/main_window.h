#pragma once

#include <QMainWindow>

class QMdiArea;

namespace sk::gui {

// The program's one main window: a container for every other screen, with the menu and the
// status bar.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Sets the caption for the session's state: the open database's path, or none.
    void showDatabaseCaption(const QString& databasePath);

private:
    QMdiArea* mdi_;
};

}  // namespace sk::gui
