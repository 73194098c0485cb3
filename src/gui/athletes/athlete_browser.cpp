/*
 * Lists athletes in a record browser whose rows come from browseAthletes, narrowed by four code
 * combo boxes and an active-only check box. The constructor builds the columns, fills the filters
 * and preselects them from the default favourite, then connects every filter change, and any
 * change to the ATHLETE, TEAM or CODE tables, to a reload that runs the loader. Add and open
 * requests both go through openAthlete, which hands the team shown in the team filter to a tracked
 * AthleteWindow. Merging two rows is passed to confirmMergeAthlete.
 */
#include "gui/athletes/athlete_browser.h"

#include <QCheckBox>
#include <QComboBox>

#include "core/app/session.h"
#include "core/domain/merge.h"
#include "core/i18n/local_string.h"
#include "core/screens/browse_lists.h"
#include "core/screens/codes.h"
#include "core/screens/favorites.h"
#include "gui/athletes/athlete_window.h"
#include "gui/record/filter_bar.h"
#include "gui/text.h"
#include "gui/widgets/choices.h"

namespace sk::gui {
namespace {

// Turns the stored sex code into a localized word: "M" and "F" become Male and Female, any other
// text is shown as stored, and a cell that holds no string shows nothing.
QString sexText(const Value& cell) {
    const auto* sex = std::get_if<std::string>(&cell);
    if (!sex) return {};
    if (*sex == "M") return qt(GetLocalString(11520, "Male"));
    if (*sex == "F") return qt(GetLocalString(11521, "Female"));
    return qt(*sex);
}

// The eleven columns of the list. Only Sex has a formatter, so its code is shown through sexText
// while the others show their cells as they are.
std::vector<BrowserColumn> athleteColumns() {
    return {{qt(GetLocalString(11744, "Last Name")), CellKind::Text},
            {qt(GetLocalString(11720, "First Name")), CellKind::Text},
            {qt(GetLocalString(11505, "MI")), CellKind::Text},
            {qt(GetLocalString(11553, "Sex")), CellKind::Text, sexText},
            {qt(GetLocalString(11506, "Team")), CellKind::Text},
            {qt(GetLocalString(11507, "Group")), CellKind::Text},
            {qt(GetLocalString(11508, "Sub Group")), CellKind::Text},
            {qt(GetLocalString(11509, "School Year")), CellKind::Text},
            {qt(GetLocalString(11513, "Birth Date")), CellKind::Date},
            {qt(GetLocalString(11514, "ID Number")), CellKind::Text},
            {qt(GetLocalString(11610, "Inactive")), CellKind::Flag}};
}

}  // namespace

AthleteBrowser::AthleteBrowser(QWidget* parent)
    : RecordBrowser(athleteColumns(), {}, parent),
      team_(new QComboBox),
      group_(new QComboBox),
      subGroup_(new QComboBox),
      schoolYear_(new QComboBox),
      activeOnly_(new QCheckBox(qt(GetLocalString(11527, "Active only")))) {
    setWindowTitle(qt(GetLocalString(11525, "Athletes")));
    addTeamCodeChoices(team_);
    addCodeChoices(group_, codetype::Group);
    addCodeChoices(subGroup_, codetype::SubGroup);
    addCodeChoices(schoolYear_, codetype::SchoolYear);
    // The favourite is read once, when the browser opens. The filters are set before any signal is
    // connected, so setting them here starts no reload of its own.
    const FavoriteChoice favorite = ApplyFavoriteGroups(true, false);
    applyFavorite(team_, favorite.team);
    applyFavorite(group_, favorite.group);
    applyFavorite(subGroup_, favorite.subGroup);
    applyFavorite(schoolYear_, favorite.schoolYear);
    setFilterBar(filterBar({{qt(GetLocalString(11618, "&Team:")), team_},
                            {qt(GetLocalString(11619, "&Group:")), group_},
                            {qt(GetLocalString(11620, "Sub Group:")), subGroup_},
                            {qt(GetLocalString(11621, "School Year:")), schoolYear_},
                            {QString(), activeOnly_}}));
    // The loader reads the filters at each reload, so it always uses the choices showing at that
    // moment, not those made at construction.
    setLoader([this] {
        return browseAthletes(session().db(), {filterCode(team_), filterCode(group_), filterCode(subGroup_),
                                               filterCode(schoolYear_), activeOnly_->isChecked()});
    });
    for (auto* box : {team_, group_, subGroup_, schoolYear_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    connect(activeOnly_, &QCheckBox::toggled, this, [this] { reload(); });
    connect(this, &RecordBrowser::addRequested, this, [this] { openAthlete(std::nullopt); });
    connect(this, &RecordBrowser::openRequested, this, [this](qint64 key) { openAthlete(key); });
    setMerging([](std::int64_t source, std::int64_t target) { return confirmMergeAthlete(session().db(), source, target); });
    // A change to these tables anywhere in the program also reloads the list.
    reloadOn({"ATHLETE", "TEAM", "CODE"});
    // The first fill, made after the filters already hold the favourite's choices.
    reload();
}

// Looks the filter's team code up in the session's teams to get its key. No team filter (an empty
// code) or a code not found gives no team, and a new athlete then starts without one. The window
// is passed to track together with a function that builds another AthleteWindow for a given
// athlete on the same team.
AthleteWindow* AthleteBrowser::openAthlete(std::optional<std::int64_t> key) {
    const std::string code = filterCode(team_);
    std::optional<std::int64_t> team;
    for (const auto& entry : session().teams)
        if (!code.empty() && entry.code == code) team = entry.team;
    return track(new AthleteWindow(key, team),
                 [team](std::optional<std::int64_t> athlete) { return new AthleteWindow(athlete, team); });
}

}  // namespace sk::gui
