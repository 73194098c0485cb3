// The main window's menu: every command of the program, in the order the person finds them.
// Commands whose operation the program does not have yet are shown disabled (addPlaceholder).

#include <QMenuBar>

#include "core/app/database_commands.h"
#include "core/app/login.h"
#include "core/i18n/local_string.h"
#include "gui/main_window.h"
#include "gui/text.h"

namespace sk::gui {

QAction* MainWindow::addCommand(QMenu* menu, const char* name, const std::string& caption, Needs needs,
                                std::function<void()> run) {
    QWidget* host = menu ? static_cast<QWidget*>(menu) : menuBar();
    QAction* action = host->addAction(qt(caption));
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, needs, run = std::move(run)] {
        if (needs != Needs::Nothing && !requireOpenDatabase()) return;
        if (needs == Needs::FullAccess && !requireFullAccess()) return;
        run();
        refresh();
    });
    return action;
}

QAction* MainWindow::addPlaceholder(QMenu* menu, const char* name, const std::string& caption) {
    QWidget* host = menu ? static_cast<QWidget*>(menu) : menuBar();
    QAction* action = host->addAction(qt(caption));
    action->setObjectName(name);
    action->setEnabled(false);
    return action;
}

QMenu* MainWindow::addSubmenu(QMenu* parent, const char* name, const std::string& caption) {
    QMenu* menu = parent ? parent->addMenu(qt(caption)) : menuBar()->addMenu(qt(caption));
    menu->setObjectName(name);
    return menu;
}

void MainWindow::buildMenus() {
    QMenu* file = addSubmenu(nullptr, "file", GetLocalString(7700, "&File"));
    addCommand(file, "fileOpenNew", GetLocalString(7701, "&Open / New"), Needs::Nothing, [this] { openOrCreate(); });
    file->addSeparator();
    addPlaceholder(file, "fileBackup", GetLocalString(7702, "&Backup"));
    addPlaceholder(file, "fileRestore", GetLocalString(7703, "&Restore"));
    addPlaceholder(file, "fileUnzip", GetLocalString(7704, "&Unzip File"));
    addCommand(file, "fileRepair", GetLocalString(7705, "Repair/&Compact Database"), Needs::Nothing,
               [] { repairDatabaseCommand(); });
    QMenu* purge = addSubmenu(file, "filePurge", GetLocalString(7706, "&Purge"));
    addPlaceholder(purge, "purgeAthletes", GetLocalString(7707, "Purge &Athletes/Results"));
    addPlaceholder(purge, "purgeMeets", GetLocalString(7708, "Purge &Meets"));
    addCommand(purge, "purgeDatabase", GetLocalString(7709, "&Delete Current Database"), Needs::Nothing,
               [] { deleteCurrentDatabase(); });
    file->addSeparator();
    QMenu* import = addSubmenu(file, "fileImport", GetLocalString(7710, "&Import"));
    addPlaceholder(import, "importResults", GetLocalString(7711, "Meet &Results"));
    addPlaceholder(import, "importRosters", GetLocalString(7712, "&Athlete Rosters"));
    addPlaceholder(import, "importEvents", GetLocalString(7713, "Meet &Events"));
    addPlaceholder(import, "importEntries", GetLocalString(7714, "Meet En&tries"));
    addPlaceholder(import, "importSwimRoster", GetLocalString(7715, "Athlete Roster from &Swimming"));
    QMenu* exportMenu = addSubmenu(file, "fileExport", GetLocalString(7716, "&Export"));
    addPlaceholder(exportMenu, "exportEntries", GetLocalString(7717, "Meet &Entries"));
    addPlaceholder(exportMenu, "exportResults", GetLocalString(7718, "&Meet Results"));
    addPlaceholder(exportMenu, "exportBestMarks", GetLocalString(7719, "&Best Marks"));
    addPlaceholder(exportMenu, "exportAthletesTeams", GetLocalString(7720, "&Athletes/Teams"));
    addPlaceholder(exportMenu, "exportAthleteCsv", GetLocalString(7721, "Athlete Fields in CSV format"));
    addPlaceholder(exportMenu, "exportAthleteEmail", GetLocalString(7722, "Athlete &Email"));
    file->addSeparator();
    addPlaceholder(file, "fileInstallUpdate", GetLocalString(7723, "Install &Update"));
    networkLogin_ = addCommand(file, "fileNetworkLogin", GetLocalString(7724, "&Disable Network Login"), Needs::Nothing,
                               [this] { toggleNetworkLogin(); });
    addCommand(file, "fileOpenMode", GetLocalString(7726, "Open in &MultiUser Mode"), Needs::Database,
               [] { changeOpenMode(); });
    addCommand(file, "fileNetworkAdmin", GetLocalString(7727, "&Network Administration"), Needs::Database,
               [this] { showNetworkAdministration(); });
    addPlaceholder(file, "fileJournal", GetLocalString(7728, "&Journal"));
    file->addSeparator();
    addCommand(file, "fileExit", GetLocalString(7729, "E&xit"), Needs::Nothing, [this] { close(); });
    recentSeparator_ = file->addSeparator();
    for (int i = 0; i < kRecentEntries; ++i) {
        recent_[i] = file->addAction(QString());
        recent_[i]->setObjectName(QStringLiteral("fileRecent%1").arg(i + 1));
        connect(recent_[i], &QAction::triggered, this, [this, i] { openRecentEntry(i); });
    }

    QMenu* setup = addSubmenu(nullptr, "setup", GetLocalString(7730, "Set-&up"));
    QMenu* preferences = addSubmenu(setup, "setupPreferences", GetLocalString(7731, "&Preferences"));
    addPlaceholder(preferences, "prefSystem", GetLocalString(7732, "&System Preferences"));
    addPlaceholder(preferences, "prefReport", GetLocalString(7733, "Report &System Preferences"));
    addPlaceholder(preferences, "prefCustomEvents", GetLocalString(7734, "Custom &Event Preferences"));
    addPlaceholder(preferences, "prefAgeGroups", GetLocalString(7735, "&Age Groups for Reports"));
    addPlaceholder(preferences, "prefDirectories", GetLocalString(7736, "&Directory Preferences"));
    addPlaceholder(preferences, "prefRegistration", GetLocalString(7737, "Re&gistration Type Preferences"));
    addPlaceholder(preferences, "prefLanguage", GetLocalString(7738, "&Language Preference"));
    addPlaceholder(preferences, "prefCustomLayouts", GetLocalString(7739, "&Custom Layouts for Athlete Reports"));
    addPlaceholder(setup, "setupDivisions", GetLocalString(7740, "Age &Divisions"));
    addPlaceholder(setup, "setupFavorites", GetLocalString(7741, "&Favorite Filters"));
    addPlaceholder(setup, "setupCodes", GetLocalString(7742, "&Groups/ Sub Groups / Codes"));
    addPlaceholder(setup, "setupCustomFields", GetLocalString(7743, "Athlete C&ustom Fields"));
    QMenu* options = addSubmenu(setup, "setupOptions", GetLocalString(7744, "&Options"));
    addCommand(options, "optionsBackground", GetLocalString(7745, "&Import Background Picture"), Needs::Nothing,
               [this] { importBackground(); });

    addPlaceholder(nullptr, "athletes", GetLocalString(7746, "&Athletes"));
    addPlaceholder(nullptr, "teams", GetLocalString(7747, "&Teams"));
    addPlaceholder(nullptr, "meets", GetLocalString(7748, "&Meets"));

    QMenu* standards = addSubmenu(nullptr, "standards", GetLocalString(7749, "&Standards"));
    addPlaceholder(standards, "standardsEdit", GetLocalString(7750, "&Add/Edit Standards"));
    addPlaceholder(standards, "standardsImport", GetLocalString(7751, "&Import Standards"));
    addPlaceholder(standards, "standardsExport", GetLocalString(7752, "&Export Standards"));
    addPlaceholder(standards, "standardsSelect", GetLocalString(7753, "&Select Multiple Standards"));

    QMenu* records = addSubmenu(nullptr, "records", GetLocalString(7754, "&Records"));
    addPlaceholder(records, "recordsEdit", GetLocalString(7755, "&Add/Edit Records"));
    addPlaceholder(records, "recordsImport", GetLocalString(7756, "&Import Records"));
    addPlaceholder(records, "recordsExport", GetLocalString(7757, "&Export Records"));

    QMenu* reports = addSubmenu(nullptr, "reports", GetLocalString(7758, "Rep&orts"));
    QMenu* administrative = addSubmenu(reports, "reportsAdministrative", GetLocalString(7759, "&Administrative"));
    addPlaceholder(administrative, "reportAthletes", GetLocalString(7746, "&Athletes"));
    addPlaceholder(administrative, "reportTeams", GetLocalString(7747, "&Teams"));
    addPlaceholder(administrative, "reportMeets", GetLocalString(7748, "&Meets"));
    addPlaceholder(administrative, "reportStandards", GetLocalString(7749, "&Standards"));
    addPlaceholder(administrative, "reportRecords", GetLocalString(7754, "&Records"));
    addPlaceholder(administrative, "reportCodes", GetLocalString(7760, "&Codes"));
    addPlaceholder(reports, "reportRegistration", GetLocalString(7761, "Re&gistration"));
    QMenu* performance = addSubmenu(reports, "reportsPerformance", GetLocalString(7762, "&Performance"));
    addPlaceholder(performance, "reportTopMarks", GetLocalString(7763, "&Top Marks"));
    addPlaceholder(performance, "reportTopMarksSheet", GetLocalString(7764, "Top Marks &Spreadsheet"));
    addPlaceholder(performance, "reportMultiEvent", GetLocalString(7765, "M&ulti-Event Results"));
    addPlaceholder(performance, "reportHighPoint", GetLocalString(7766, "&High Point"));
    addPlaceholder(performance, "reportRecordMatch", GetLocalString(7767, "&Record Match"));
    QMenu* meetReports = addSubmenu(reports, "reportsMeet", GetLocalString(7768, "&Meet Reports"));
    addPlaceholder(meetReports, "reportEligibility", GetLocalString(7769, "&Meet Eligibility"));
    addPlaceholder(meetReports, "reportEntries", GetLocalString(7717, "Meet &Entries"));
    addPlaceholder(meetReports, "reportEntriesSheet", GetLocalString(7771, "Meet E&ntries Spreadsheet"));
    addPlaceholder(meetReports, "reportEntryFees", GetLocalString(7772, "Meet Entry &Fees"));
    addPlaceholder(meetReports, "reportScoreSheets", GetLocalString(7773, "&Score Sheets"));
    addPlaceholder(meetReports, "reportGenericEntry", GetLocalString(7774, "&Generic Entry"));
    addPlaceholder(meetReports, "reportMeetResults", GetLocalString(7775, "Meet Res&ults"));
    addPlaceholder(meetReports, "reportWinLoss", GetLocalString(7776, "&Win/Loss"));
    addPlaceholder(meetReports, "reportMeetsAttended", GetLocalString(7777, "Number of Meets &Attended"));
    addPlaceholder(reports, "reportTcl", GetLocalString(7778, "Export/Import Files Report (TCL)"));
    addPlaceholder(reports, "reportMemorized", GetLocalString(7779, "&Memorized Reports"));

    QMenu* labels = addSubmenu(nullptr, "labels", GetLocalString(7780, "&Labels"));
    addPlaceholder(labels, "labelAward", GetLocalString(7781, "&Award"));
    addPlaceholder(labels, "labelCompetitor", GetLocalString(7782, "Tag/&Competitor"));
    addPlaceholder(labels, "labelAthleteMailing", GetLocalString(7783, "Athlete &Mailing"));
    addPlaceholder(labels, "labelTeamMailing", GetLocalString(7784, "&Team Mailing"));

    addPlaceholder(nullptr, "checkUpdates", GetLocalString(7785, "&Check for Updates"));

    QMenu* help = addSubmenu(nullptr, "help", GetLocalString(7786, "&Help"));
    addPlaceholder(help, "helpContents", GetLocalString(7787, "&Contents"));
    addPlaceholder(help, "helpReleaseNotes", GetLocalString(7788, "&Release Notes"));
    addCommand(help, "helpAbout", GetLocalString(7789, "&About"), Needs::Nothing, [this] { showAbout(); });
    addPlaceholder(help, "helpTechSupport", GetLocalString(7790, "&Tech Support"));
}

}  // namespace sk::gui
