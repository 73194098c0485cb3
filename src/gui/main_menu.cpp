// The main window's menu: every command of the program, in the order the person finds them.
// Commands whose operation the program does not have yet are shown disabled (addPlaceholder).

#include <QMenuBar>

#include "core/app/database_commands.h"
#include "core/app/login.h"
#include "core/i18n/local_string.h"
#include "gui/directory_preferences_dialog.h"
#include "gui/exchange/export_dialog.h"
#include "gui/exchange/interchange_import_dialog.h"
#include "gui/exchange/meet_event_import_dialog.h"
#include "gui/help_window.h"
#include "gui/lists/records_window.h"
#include "gui/lists/standards_window.h"
#include "gui/main_window.h"
#include "gui/maintenance/backup_dialog.h"
#include "gui/graph/performance_graph_window.h"
#include "gui/maintenance/purge_athletes_dialog.h"
#include "gui/maintenance/purge_meets_dialog.h"
#include "gui/open_windows.h"
#include "gui/reports/athlete_report_form.h"
#include "gui/reports/list_report_commands.h"
#include "gui/reports/top_marks_form.h"
#include "gui/reports/meet_report_forms.h"
#include "gui/lists/goals_window.h"
#include "gui/registration_preferences_dialog.h"
#include "gui/text.h"

namespace sk::gui {
namespace {

// Runs a command of a window the menu opened (importing or printing from the list it shows).
template <typename Window>
void withWindow(QWidget* opened, void (Window::*command)()) {
    if (auto* window = qobject_cast<Window*>(opened)) (window->*command)();
}

}  // namespace

QAction* MainWindow::addCommand(QMenu* menu, const char* name, Caption caption, Needs needs,
                                std::function<void()> run) {
    QAction* action = addPlaceholder(menu, name, caption);
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this, needs, run = std::move(run)] {
        if (needs != Needs::Nothing && !requireOpenDatabase()) return;
        if (needs == Needs::FullAccess && !requireFullAccess()) return;
        run();
        refresh();
    });
    return action;
}

QAction* MainWindow::addPlaceholder(QMenu* menu, const char* name, Caption caption) {
    QWidget* host = menu ? static_cast<QWidget*>(menu) : menuBar();
    QAction* action = host->addAction(qt(caption()));
    action->setObjectName(name);
    action->setEnabled(false);
    captions_.emplace_back(action, caption);
    return action;
}

QMenu* MainWindow::addSubmenu(QMenu* parent, const char* name, Caption caption) {
    QMenu* menu = parent ? parent->addMenu(qt(caption())) : menuBar()->addMenu(qt(caption()));
    menu->setObjectName(name);
    captions_.emplace_back(menu->menuAction(), caption);
    return menu;
}

void MainWindow::retranslate() {
    for (const auto& [action, caption] : captions_) action->setText(qt(caption()));
    refresh();
}

void MainWindow::buildMenus() {
    QMenu* file = addSubmenu(nullptr, "file", [] { return GetLocalString(7700, "&File"); });
    addCommand(
        file, "fileOpenNew", [] { return GetLocalString(7701, "&Open / New"); }, Needs::Nothing,
        [this] { openOrCreate(); });
    file->addSeparator();
    addCommand(
        file, "fileBackup", [] { return GetLocalString(7702, "&Backup"); }, Needs::FullAccess, [this] {
            BackupDialog dialog(this);
            dialog.exec();
        });
    addCommand(
        file, "fileRestore", [] { return GetLocalString(7703, "&Restore"); }, Needs::Nothing,
        [this] { restoreBackup(); });
    addPlaceholder(file, "fileUnzip", [] { return GetLocalString(7704, "&Unzip File"); });
    addCommand(
        file, "fileRepair", [] { return GetLocalString(7705, "Repair/&Compact Database"); }, Needs::Nothing,
        [this] {
            if (closeRecordWindows()) repairDatabaseCommand();
        });
    QMenu* purge = addSubmenu(file, "filePurge", [] { return GetLocalString(7706, "&Purge"); });
    addCommand(
        purge, "purgeAthletes", [] { return GetLocalString(7707, "Purge &Athletes/Results"); }, Needs::FullAccess,
        [this] { runMaintenanceWindow<PurgeAthletesDialog>(); });
    addCommand(
        purge, "purgeMeets", [] { return GetLocalString(7708, "Purge &Meets"); }, Needs::FullAccess,
        [this] { runMaintenanceWindow<PurgeMeetsDialog>(); });
    addCommand(
        purge, "purgeDatabase", [] { return GetLocalString(7709, "&Delete Current Database"); }, Needs::Nothing,
        [this] {
            if (closeRecordWindows()) deleteCurrentDatabase();
        });
    file->addSeparator();
    QMenu* import = addSubmenu(file, "fileImport", [] { return GetLocalString(7710, "&Import"); });
    const auto importDialog = [this](InterchangeImportDialog::Kind kind) {
        return [this, kind] { InterchangeImportDialog(kind, this).exec(); };
    };
    addCommand(import, "importResults", [] { return GetLocalString(7711, "Meet &Results"); }, Needs::FullAccess,
               importDialog(InterchangeImportDialog::Kind::Results));
    addCommand(import, "importRosters", [] { return GetLocalString(7712, "&Athlete Rosters"); }, Needs::FullAccess,
               importDialog(InterchangeImportDialog::Kind::Roster));
    addCommand(
        import, "importEvents", [] { return GetLocalString(7713, "Meet &Events"); }, Needs::FullAccess,
        [this] { MeetEventImportDialog(this).exec(); });
    addCommand(import, "importEntries", [] { return GetLocalString(7714, "Meet En&tries"); }, Needs::FullAccess,
               importDialog(InterchangeImportDialog::Kind::Entries));
    addCommand(import, "importSwimRoster", [] { return GetLocalString(7715, "Athlete Roster from &Swimming"); },
               Needs::FullAccess, importDialog(InterchangeImportDialog::Kind::Swim));
    QMenu* exportMenu = addSubmenu(file, "fileExport", [] { return GetLocalString(7716, "&Export"); });
    addCommand(
        exportMenu, "exportEntries", [] { return GetLocalString(7717, "Meet &Entries"); }, Needs::Database,
        [this] { showExportDialog(this, ExportDialog::Kind::Entries); });
    addCommand(
        exportMenu, "exportResults", [] { return GetLocalString(7718, "&Meet Results"); }, Needs::Database,
        [this] { showExportDialog(this, ExportDialog::Kind::Results); });
    addCommand(
        exportMenu, "exportBestMarks", [] { return GetLocalString(7719, "&Best Marks"); }, Needs::Database,
        [this] { showExportDialog(this, ExportDialog::Kind::Results, true); });
    addCommand(
        exportMenu, "exportAthletesTeams", [] { return GetLocalString(7720, "&Athletes/Teams"); }, Needs::Database,
        [this] { showExportDialog(this, ExportDialog::Kind::Athletes); });
    addCommand(
        exportMenu, "exportAthleteCsv", [] { return GetLocalString(7721, "Athlete Fields in CSV format"); },
        Needs::Database, [this] { showExportDialog(this, ExportDialog::Kind::AthleteFields); });
    addPlaceholder(exportMenu, "exportAthleteEmail", [] { return GetLocalString(7722, "Athlete &Email"); });
    file->addSeparator();
    addPlaceholder(file, "fileInstallUpdate", [] { return GetLocalString(7723, "Install &Update"); });
    networkLogin_ = addCommand(
        file, "fileNetworkLogin", [] { return GetLocalString(7724, "&Disable Network Login"); }, Needs::Nothing,
        [this] { toggleNetworkLogin(); });
    addCommand(
        file, "fileOpenMode", [] { return GetLocalString(7726, "Open in &Multi-User Mode"); }, Needs::Database,
        [this] {
            if (closeRecordWindows()) changeOpenMode();
        });
    addCommand(
        file, "fileNetworkAdmin", [] { return GetLocalString(7727, "&Network Administration"); }, Needs::Database,
        [this] { showNetworkAdministration(); });
    addPlaceholder(file, "fileJournal", [] { return GetLocalString(7728, "&Journal"); });
    file->addSeparator();
    addCommand(
        file, "fileExit", [] { return GetLocalString(7729, "E&xit"); }, Needs::Nothing, [this] { close(); });
    recentSeparator_ = file->addSeparator();
    for (int i = 0; i < kRecentEntries; ++i) {
        recent_[i] = file->addAction(QString());
        recent_[i]->setObjectName(QStringLiteral("fileRecent%1").arg(i + 1));
        connect(recent_[i], &QAction::triggered, this, [this, i] { openRecentEntry(i); });
    }

    QMenu* setup = addSubmenu(nullptr, "setup", [] { return GetLocalString(7003, "Set-&up"); });
    QMenu* preferences = addSubmenu(setup, "setupPreferences", [] { return GetLocalString(7004, "&Preferences"); });
    addCommand(
        preferences, "prefSystem", [] { return GetLocalString(7732, "&System Preferences"); }, Needs::FullAccess,
        [this] { showSystemPreferences(); });
    addCommand(
        preferences, "prefReport", [] { return GetLocalString(7733, "&Report Preferences"); }, Needs::FullAccess,
        [this] { showReportPreferences(); });
    addPlaceholder(preferences, "prefCustomEvents", [] { return GetLocalString(7734, "Custom &Event Preferences"); });
    addCommand(
        preferences, "prefAgeGroups", [] { return GetLocalString(7735, "&Age Groups for Reports"); }, Needs::FullAccess,
        [] { openAgeGroups(); });
    addCommand(
        preferences, "prefDirectories", [] { return GetLocalString(7736, "&Directory Preferences"); },
        Needs::FullAccess, [this] { DirectoryPreferencesDialog(this).exec(); });
    addCommand(
        preferences, "prefRegistration", [] { return GetLocalString(7737, "Re&gistration Type Preferences"); },
        Needs::FullAccess, [this] { RegistrationPreferencesDialog(this).exec(); });
    addCommand(
        preferences, "prefLanguage", [] { return GetLocalString(7005, "&Language Preference"); }, Needs::Nothing,
        [this] { openLanguagePreference(); });
    addPlaceholder(preferences, "prefCustomLayouts",
                   [] { return GetLocalString(7739, "&Custom Layouts for Athlete Reports"); });
    addCommand(
        setup, "setupDivisions", [] { return GetLocalString(7740, "Age &Divisions"); }, Needs::FullAccess,
        [] { openDivisions(); });
    addCommand(
        setup, "setupFavorites", [] { return GetLocalString(7741, "&Favorite Filters"); }, Needs::FullAccess,
        [] { openFavorites(); });
    addCommand(
        setup, "setupCodes", [] { return GetLocalString(7742, "&Groups/ Sub Groups / Codes"); }, Needs::FullAccess,
        [] { openCodes(); });
    addCommand(
        setup, "setupCustomFields", [] { return GetLocalString(7743, "Athlete C&ustom Fields"); }, Needs::FullAccess,
        [] { openCustomFields(); });
    QMenu* options = addSubmenu(setup, "setupOptions", [] { return GetLocalString(7744, "&Options"); });
    addCommand(
        options, "optionsBackground", [] { return GetLocalString(7745, "&Import Background Picture"); }, Needs::Nothing,
        [this] { importBackground(); });

    QMenu* athletes = addSubmenu(nullptr, "athletesMenu", [] { return GetLocalString(7746, "&Athletes"); });
    addCommand(
        athletes, "athletes", [] { return GetLocalString(7746, "&Athletes"); }, Needs::FullAccess, [] { openAthletes(); });
    addCommand(athletes, "athletesGraph", [] { return GetLocalString(15255, "&Performance Graph"); }, Needs::Database,
               [] { openPerformanceGraph(); });
    addCommand(nullptr, "teams", [] { return GetLocalString(7747, "&Teams"); }, Needs::FullAccess, [] { openTeams(); });
    addCommand(nullptr, "meets", [] { return GetLocalString(7748, "&Meets"); }, Needs::FullAccess, [] { openMeets(); });

    QMenu* standards = addSubmenu(nullptr, "standards", [] { return GetLocalString(7749, "&Standards"); });
    addCommand(standards, "standardsEdit", [] { return GetLocalString(7750, "&Add/Edit Standards"); },
               Needs::FullAccess, [] { openStandards(); });
    addCommand(standards, "standardsImport", [] { return GetLocalString(7751, "&Import Standards"); },
               Needs::FullAccess, [] { withWindow<StandardsWindow>(openStandards(), &StandardsWindow::importFile); });
    addCommand(standards, "standardsExport", [] { return GetLocalString(7752, "&Export Standards"); },
               Needs::Database, [] { withWindow<StandardsWindow>(openStandards(), &StandardsWindow::exportFile); });
    addCommand(standards, "standardsSelect", [] { return GetLocalString(7753, "&Select Multiple Standards"); },
               Needs::FullAccess, [this] { MultipleStandardsDialog(this).exec(); });

    QMenu* records = addSubmenu(nullptr, "records", [] { return GetLocalString(7754, "&Records"); });
    addCommand(records, "recordsEdit", [] { return GetLocalString(7755, "&Add/Edit Records"); }, Needs::FullAccess,
               [] { openRecords(); });
    addCommand(records, "recordsImport", [] { return GetLocalString(7756, "&Import Records"); }, Needs::FullAccess,
               [] { withWindow<RecordsWindow>(openRecords(), &RecordsWindow::importList); });
    addCommand(records, "recordsExport", [] { return GetLocalString(7757, "&Export Records"); }, Needs::Database,
               [] { withWindow<RecordsWindow>(openRecords(), &RecordsWindow::exportList); });

    QMenu* reports = addSubmenu(nullptr, "reports", [] { return GetLocalString(7758, "Rep&orts"); });
    QMenu* administrative =
        addSubmenu(reports, "reportsAdministrative", [] { return GetLocalString(7759, "&Administrative"); });
    addCommand(administrative, "reportAthletes", [] { return GetLocalString(7746, "&Athletes"); }, Needs::Database,
               [this] { runAthleteReportForm(this, reports::AthleteList::Roster); });
    addPlaceholder(administrative, "reportTeams", [] { return GetLocalString(7747, "&Teams"); });
    addPlaceholder(administrative, "reportMeets", [] { return GetLocalString(7748, "&Meets"); });
    addCommand(administrative, "reportStandards", [] { return GetLocalString(7749, "&Standards"); }, Needs::Database,
               [] { withWindow<StandardsWindow>(openStandards(), &StandardsWindow::printFile); });
    addCommand(administrative, "reportRecords", [] { return GetLocalString(7754, "&Records"); }, Needs::Database,
               [] { withWindow<RecordsWindow>(openRecords(), &RecordsWindow::printList); });
    addCommand(administrative, "reportCodes", [] { return GetLocalString(7760, "&Codes"); }, Needs::Database,
               [] { showCodesReport(); });
    addPlaceholder(reports, "reportRegistration", [] { return GetLocalString(7761, "Re&gistration"); });
    QMenu* performance = addSubmenu(reports, "reportsPerformance", [] { return GetLocalString(7762, "&Performance"); });
    addCommand(performance, "reportTopMarks", [] { return GetLocalString(7763, "&Top Marks"); }, Needs::Database,
               [this] { runTopMarksForm(this); });
    addCommand(performance, "reportTopMarksSheet", [] { return GetLocalString(7764, "Top Marks &Spreadsheet"); },
               Needs::Database, [this] { runTopMarksForm(this, true); });
    addCommand(performance, "reportMultiEvent", [] { return GetLocalString(7765, "M&ulti-Event Results"); },
               Needs::Database, [this] { runCombinedForm(this); });
    addCommand(performance, "reportHighPoint", [] { return GetLocalString(7766, "&High Point"); }, Needs::Database,
               [this] { runHighPointForm(this); });
    addCommand(performance, "reportGoals", [] { return GetLocalString(16272, "&Goals"); }, Needs::FullAccess,
               [] { openGoals(); });
    addCommand(performance, "reportRecordMatch", [] { return GetLocalString(7767, "&Record Match"); }, Needs::Database,
               [this] { runTopMarksForm(this, false, true); });
    QMenu* meetReports = addSubmenu(reports, "reportsMeet", [] { return GetLocalString(7768, "&Meet Reports"); });
    addPlaceholder(meetReports, "reportEligibility", [] { return GetLocalString(7769, "&Meet Eligibility"); });
    addPlaceholder(meetReports, "reportEntries", [] { return GetLocalString(7717, "Meet &Entries"); });
    addPlaceholder(meetReports, "reportEntriesSheet", [] { return GetLocalString(7771, "Meet E&ntries Spreadsheet"); });
    addPlaceholder(meetReports, "reportEntryFees", [] { return GetLocalString(7772, "Meet Entry &Fees"); });
    addPlaceholder(meetReports, "reportScoreSheets", [] { return GetLocalString(7773, "&Score Sheets"); });
    addPlaceholder(meetReports, "reportGenericEntry", [] { return GetLocalString(7774, "&Generic Entry"); });
    addCommand(meetReports, "reportMeetResults", [] { return GetLocalString(7775, "Meet Res&ults"); },
               Needs::Database, [this] { runMeetResultsForm(this, reports::MeetReport::IndividualByEvent); });
    addCommand(meetReports, "reportWinLoss", [] { return GetLocalString(7776, "&Win/Loss"); }, Needs::Database,
               [this] { runWinLossForm(this); });
    addPlaceholder(meetReports, "reportMeetsAttended",
                   [] { return GetLocalString(7777, "Number of Meets &Attended"); });
    addCommand(reports, "reportTcl", [] { return GetLocalString(7778, "Export/Import Files Report (TCL)"); },
               Needs::Database, importDialog(InterchangeImportDialog::Kind::FileReport));
    addPlaceholder(reports, "reportMemorized", [] { return GetLocalString(7779, "&Memorized Reports"); });

    QMenu* labels = addSubmenu(nullptr, "labels", [] { return GetLocalString(7780, "&Labels"); });
    addCommand(labels, "labelAward", [] { return GetLocalString(7781, "&Award"); }, Needs::Database,
               [this] { runMeetResultsForm(this, reports::MeetReport::AwardLabels); });
    addPlaceholder(labels, "labelCompetitor", [] { return GetLocalString(7782, "Tag/&Competitor"); });
    addCommand(labels, "labelAthleteMailing", [] { return GetLocalString(7783, "Athlete &Mailing"); }, Needs::Database,
               [this] { runAthleteReportForm(this, reports::AthleteList::Labels); });
    addPlaceholder(labels, "labelTeamMailing", [] { return GetLocalString(7784, "&Team Mailing"); });

    addPlaceholder(nullptr, "checkUpdates", [] { return GetLocalString(7785, "&Check for Updates"); });

    QMenu* help = addSubmenu(nullptr, "help", [] { return GetLocalString(7786, "&Help"); });
    addCommand(
        help, "helpContents", [] { return GetLocalString(7787, "&Contents"); }, Needs::Nothing,
        [this] { showUserGuide(this); })->setShortcut(QKeySequence::HelpContents);
    addPlaceholder(help, "helpReleaseNotes", [] { return GetLocalString(7788, "&Release Notes"); });
    addCommand(
        help, "helpAbout", [] { return GetLocalString(7789, "&About"); }, Needs::Nothing, [this] { showAbout(); });
    addPlaceholder(help, "helpTechSupport", [] { return GetLocalString(7790, "&Tech Support"); });
}

}  // namespace sk::gui
