#pragma once

#include <QMainWindow>

class QAction;
class QMdiArea;
class QMenu;

namespace sk::gui {

// The program's one main window: a container for every other screen, with the menu and the
// status bar.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Sets the caption for the session's state: the open database's path, or none.
    void showDatabaseCaption(const QString& databasePath);

    // Sets every caption from the current language (after the language changed).
    void retranslate();

private:
    void openLanguagePreference();

    QMdiArea* mdi_;
    QMenu* setupMenu_;
    QMenu* preferencesMenu_;
    QAction* languageAction_;
};

}  // namespace sk::gui
