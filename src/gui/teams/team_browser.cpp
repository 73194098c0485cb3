#include "gui/teams/team_browser.h"

#include <QPushButton>

#include "core/app/session.h"
#include "core/domain/merge.h"
#include "core/i18n/local_string.h"
#include "core/screens/browse_lists.h"
#include "gui/teams/coaches_window.h"
#include "gui/teams/team_window.h"
#include "gui/text.h"
#include "gui/window_host.h"

namespace sk::gui {
namespace {

QString teamTypeText(const Value& cell) {
    const auto* type = std::get_if<std::string>(&cell);
    if (!type) return {};
    if (*type == "AGE") return qt(GetLocalString(11700, "Age Group"));
    if (*type == "SCH") return qt(GetLocalString(11701, "School"));
    return qt(*type);
}

std::vector<BrowserColumn> teamColumns() {
    return {{qt(GetLocalString(11515, "Code")), CellKind::Text},
            {qt(GetLocalString(11591, "Name")), CellKind::Text},
            {qt(GetLocalString(11516, "Short Name")), CellKind::Text},
            {qt(GetLocalString(11517, "Type")), CellKind::Text, teamTypeText},
            {qt(GetLocalString(11518, "Region")), CellKind::Text},
            {qt(GetLocalString(11519, "City")), CellKind::Text},
            {qt(GetLocalString(11524, "State")), CellKind::Text},
            {qt(GetLocalString(11525, "Athletes")), CellKind::Number}};
}

}  // namespace

TeamBrowser::TeamBrowser(QWidget* parent)
    : RecordBrowser(teamColumns(), [] { return browseTeams(session().db()); }, parent) {
    setWindowTitle(qt(GetLocalString(11528, "Teams")));
    connect(this, &RecordBrowser::addRequested, this, [this] { openTeam(std::nullopt); });
    connect(this, &RecordBrowser::openRequested, this, [this](qint64 key) { openTeam(key); });
    connect(addButton(qt(GetLocalString(11714, "Coac&hes..."))), &QPushButton::clicked, this, [this] {
        if (const auto key = currentKey()) showCoaches(*key);
    });
    setMerging([](std::int64_t source, std::int64_t target) { return confirmMergeTeam(session().db(), source, target); });
    reloadOn({"TEAM", "ATHLETE", "CODE"});
    reload();
}

TeamWindow* TeamBrowser::openTeam(std::optional<std::int64_t> key) {
    return track(new TeamWindow(key), [](std::optional<std::int64_t> team) { return new TeamWindow(team); });
}

}  // namespace sk::gui
