#pragma once

#include <QMainWindow>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/app/instance_lock.h"
#include "core/app/login.h"
#include "gui/window_host.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;

namespace sk::gui {

// The program's one main window: a container for every other screen, with the menu through which
// every function is reached, the caption naming the open database and the status bar.
//
// On its first showing it starts the program: it makes sure no other copy runs, runs the set-up
// checks and reopens the newest database of the recent list, with the log-in when one is needed.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kRecentEntries = 5;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QMdiArea* mdiArea() const { return mdi_; }
    // Sets every caption from the current language (after the language changed).
    void retranslate();
    // A menu command by its object name ("fileOpenNew", "helpAbout", ...).
    QAction* command(const QString& name) const;
    const std::array<QAction*, kRecentEntries>& recentEntries() const { return recent_; }

signals:
    // The start-up has run; `running` is false when another copy runs and this one ends.
    void startUpFinished(bool running);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Needs {
        Nothing,       // works without a database
        Database,      // refused when no database is open
        FullAccess,    // refused when no database is open, and to report-only users
    };

    void startUp();
    // The caption, the status bar, the recent entries and the captions that follow the settings.
    void refresh();
    void showBackground();

    // --- building the menu (main_menu.cpp) ---
    // A caption in the current language; captions are looked up again when the language changes.
    using Caption = std::string (*)();
    void buildMenus();
    QAction* addCommand(QMenu* menu, const char* name, Caption caption, Needs needs, std::function<void()> run);
    // A command whose operation is not part of the program yet: shown, and disabled.
    QAction* addPlaceholder(QMenu* menu, const char* name, Caption caption);
    QMenu* addSubmenu(QMenu* parent, const char* name, Caption caption);

    // --- commands ---
    // Closes the record windows before the database they work on goes (each may ask to save its
    // changes first); false when one of them stays open.
    bool closeRecordWindows();
    void openOrCreate();
    void openRecentEntry(int index);
    void toggleNetworkLogin();
    void showNetworkAdministration();
    void importBackground();
    void showAbout();
    void openLanguagePreference();
    void showSystemPreferences();
    void showReportPreferences();
    // The log-in screen, shown over this window when an open needs a log-in.
    LogInPrompt logInScreen();
    // File > Restore: the backup chosen and checked, the record windows closed (the restored
    // database may replace the open one), then the restore window.
    void restoreBackup();
    // After a database was opened: the automatic backup when it is due.
    void afterOpen();
    // Runs a purge window; when closing it compacted the database, every open window is built
    // again over the compacted file.
    template <typename Window>
    void runMaintenanceWindow() {
        Window window(this);
        window.exec();
        if (window.compacted()) reopenWindows();
    }

    QMdiArea* mdi_;
    QLabel* user_;
    std::vector<std::pair<QAction*, Caption>> captions_;  // who works on the open database, and in which mode
    std::array<QAction*, kRecentEntries> recent_{};
    std::vector<std::filesystem::path> recentPaths_;
    QAction* recentSeparator_ = nullptr;
    QAction* networkLogin_ = nullptr;
    std::optional<InstanceLock> lock_;
    bool activated_ = false;  // the first showing has started the program
    bool started_ = false;    // the start-up ran to its end in this copy
    bool ending_ = false;     // closing without the exit question
};

}  // namespace sk::gui
