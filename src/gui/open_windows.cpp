#include "gui/open_windows.h"

#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "gui/athletes/athlete_browser.h"
#include "gui/teams/team_browser.h"
#include "gui/lists/records_window.h"
#include "gui/lists/standards_window.h"
#include "gui/meets/meet_browser.h"
#include "gui/setup/age_groups_window.h"
#include "gui/setup/codes_window.h"
#include "gui/setup/custom_fields_window.h"
#include "gui/setup/divisions_window.h"
#include "gui/setup/favorites_window.h"
#include "gui/window_host.h"

namespace sk::gui {
namespace {

// Shows the window that `make` builds; after a change of language `make` builds it again.
QWidget* shown(QWidget* (*make)()) {
    QWidget* window = make();
    showWindow(window, rebuiltBy(make));
    return window;
}

}  // namespace

QWidget* openAthletes() {
    // Every athlete belongs to a team (the session's team list follows every change of TEAM).
    if (session().teams.empty()) {
        showMessage(GetLocalString(11599, "You must add at least one team before you can add athletes."));
        return nullptr;
    }
    return shown([]() -> QWidget* { return new AthleteBrowser; });
}
QWidget* openTeams() { return shown([]() -> QWidget* { return new TeamBrowser; }); }
QWidget* openMeets() { return shown([]() -> QWidget* { return new MeetBrowser; }); }
QWidget* openCodes() { return shown([]() -> QWidget* { return new CodesWindow; }); }
QWidget* openFavorites() { return shown([]() -> QWidget* { return new FavoritesWindow; }); }
QWidget* openAgeGroups() { return shown([]() -> QWidget* { return new AgeGroupsWindow; }); }
QWidget* openDivisions() { return shown([]() -> QWidget* { return new DivisionsWindow; }); }
QWidget* openCustomFields() { return shown([]() -> QWidget* { return new CustomFieldsWindow; }); }
QWidget* openRecords() { return shown([]() -> QWidget* { return new RecordsWindow; }); }
QWidget* openStandards() { return shown([]() -> QWidget* { return new StandardsWindow; }); }

}  // namespace sk::gui
