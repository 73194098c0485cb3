#include "gui/main_window.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>

#include "core/app/background_picture.h"
#include "core/app/database_commands.h"
#include "core/app/error_report.h"
#include "core/app/paths.h"
#include "core/app/recent_databases.h"
#include "core/app/session.h"
#include "core/app/startup.h"
#include "core/app/ui.h"
#include "core/app/user_admin.h"
#include "core/app/version.h"
#include "core/backup/backup.h"
#include "core/i18n/local_string.h"
#include "core/reports/report_database.h"
#include "gui/daily_commands.h"
#include "gui/file_dialogs.h"
#include "gui/language_select.h"
#include "gui/login_dialog.h"
#include "gui/maintenance/restore_dialog.h"
#include "gui/network_admin_dialog.h"
#include "gui/report_preferences_dialog.h"
#include "gui/system_preferences_dialog.h"
#include "gui/text.h"
#include "gui/window_host.h"
#include "gui/window_places.h"

namespace sk::gui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)), user_(new QLabel(this)) {
    setCentralWidget(mdi_);
    setWindowArea(mdi_);
    statusBar()->addPermanentWidget(user_);
    buildMenus();
    addDailyCommands(*this);
    refresh();
    resize(1024, 720);
    if (const auto saved = savedPlace(QStringLiteral("MainWindow"))) restoreGeometry(QByteArray::fromBase64(*saved));
}

MainWindow::~MainWindow() {
    if (started_) session().setChangeListener(nullptr);
}

QAction* MainWindow::command(const QString& name) const { return findChild<QAction*>(name); }

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (activated_) return;
    activated_ = true;
    QTimer::singleShot(0, this, &MainWindow::startUp);
}

void MainWindow::startUp() {
    lock_ = InstanceLock::acquire(paths::programHome());
    if (!lock_) {
        showMessage(GetLocalString(7800, "KRDL 4 is already running."));
        ending_ = true;
        close();
        emit startUpFinished(false);
        return;
    }
    started_ = true;
    session().setChangeListener([this] { refresh(); });
    const auto newest = runSetUpChecks();
    showBackground();
    if (newest && openWithLogIn(*newest, logInScreen())) afterOpen();
    refresh();
    emit startUpFinished(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    // A record window that keeps its unsaved changes (Cancel, or a save its checks refused) keeps
    // the program running.
    if (!askYesNo(GetLocalString(7801, "Exit ") + kAppTitle + "?") || !closeRecordWindows()) {
        event->ignore();
        return;
    }
    ending_ = true;
    savePlace(QStringLiteral("MainWindow"), saveGeometry().toBase64());
    if (session().isOpen()) SaveLastDatabase();
    if (session().hasReportDb())
        runStep("frmMDI.MDIForm_Unload", [] { reports::EmptyScratchTablesAtExit(session().reportDb()); });
    session().setChangeListener(nullptr);
    logOff();
    session().reset();
    lock_.reset();
    event->accept();
}

bool MainWindow::closeRecordWindows() {
    mdi_->closeAllSubWindows();
    return mdi_->subWindowList().isEmpty();
}

void MainWindow::refresh() {
    if (ending_) return;
    Session& s = session();
    setWindowTitle(qt(s.caption()));
    // The texts of an operation stay until the next change; then the bar tells the state.
    if (!s.isOpen()) statusBar()->showMessage(qt(GetLocalString(7802, "No Database Open")));
    else statusBar()->clearMessage();
    QString user;
    if (s.isOpen()) {
        if (const auto& login = currentLogin()) user = qt(kUserNames[login->slot]) + " - ";
        user += s.exclusive ? qt(GetLocalString(7824, "Single-User Mode")) : qt(GetLocalString(7825, "Multi-User Mode"));
    }
    user_->setText(user);

    // The recent list and the log-in switch live in the system database, which the start-up checks.
    recentPaths_.clear();
    if (started_)
        for (const auto& entry : recentDatabases())
            if (recentPaths_.size() < kRecentEntries) recentPaths_.push_back(entry.fullName);
    for (std::size_t i = 0; i < recent_.size(); ++i) {
        const bool used = i < recentPaths_.size();
        recent_[i]->setVisible(used);
        if (used) recent_[i]->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(qtPath(recentPaths_[i]).replace('&', "&&")));
    }
    recentSeparator_->setVisible(!recentPaths_.empty());
    networkLogin_->setText(started_ && networkLoginDisabled() ? qt(GetLocalString(7725, "Enable Network Login"))
                                                              : qt(GetLocalString(7724, "&Disable Network Login")));
}

void MainWindow::showBackground() {
    const auto picture = backgroundPicture();
    if (!picture) return;
    const QPixmap pixmap(qtPath(*picture));
    if (!pixmap.isNull()) mdi_->setBackground(QBrush(pixmap));
}

LogInPrompt MainWindow::logInScreen() {
    return [this](const std::filesystem::path& database, const PasswordFile& users) -> std::optional<Login> {
        LoginDialog dialog(database, users, this);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.login();
    };
}

void MainWindow::openOrCreate() {
    QFileDialog dialog(this, qt(GetLocalString(7803, "Open Existing or Create New Database")), {},
                       qt(GetLocalString(7804, "KRDL Database files (*.mdb)")));
    // One dialog for both: an existing file is chosen, or a new name typed.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setLabelText(QFileDialog::Accept, qt(GetLocalString(7805, "&Open")));
    dialog.selectFile(qt(GetLocalString(7806, "MyTeam")));
    const auto file = runFileDialog(dialog, paths::dataFolder());
    if (!file || !closeRecordWindows()) return;
    if (openOrCreateDatabase(file->string(), logInScreen())) afterOpen();
}

void MainWindow::openRecentEntry(int index) {
    if (index >= static_cast<int>(recentPaths_.size()) || !closeRecordWindows()) return;
    const auto database = recentPaths_[index];
    if (openRecent(database, logInScreen())) afterOpen();
    refresh();
}

void MainWindow::afterOpen() {
    if (session().isOpen()) backup::RunAutomaticBackup();
}

void MainWindow::restoreBackup() {
    const auto info = RestoreDialog::chooseBackup(this);
    if (!info || !closeRecordWindows()) return;
    RestoreDialog dialog(*info, this);
    dialog.exec();
}

void MainWindow::toggleNetworkLogin() {
    if (!requireFullAccess()) return;
    setNetworkLoginDisabled(!networkLoginDisabled());
}

void MainWindow::showNetworkAdministration() {
    if (!requireAdmin()) return;
    NetworkAdminDialog dialog(session().path(), this);
    dialog.exec();
}

void MainWindow::importBackground() {
    const auto picture = chooseFileToOpen(this, GetLocalString(7807, "Import Background Picture"),
                                          GetLocalString(7808, "Picture Files (*.bmp *.gif *.jpg)"));
    if (picture && importBackgroundPicture(*picture)) showBackground();
}

void MainWindow::showSystemPreferences() {
    SystemPreferencesDialog dialog(this);
    dialog.exec();
}

void MainWindow::showReportPreferences() {
    ReportPreferencesDialog dialog(this);
    dialog.exec();
}

void MainWindow::openLanguagePreference() {
    if (!chooseLanguage(this, false)) return;
    retranslate();
    // The record windows build their texts once: they are opened again in the new language.
    reopenWindows();
}

void MainWindow::showAbout() {
    showMessage(std::string(kAppTitle) + "\r\n" + GetLocalString(7809, "Version ") + kVersion,
                GetLocalString(7817, "About ") + kAppTitle, Icon::Information);
}

}  // namespace sk::gui
