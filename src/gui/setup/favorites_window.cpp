#include "gui/setup/favorites_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/i18n/local_string.h"
#include "core/screens/codes.h"
#include "core/screens/favorites.h"
#include "gui/record/record_browser.h"
#include "gui/text.h"
#include "gui/widgets/choices.h"

namespace sk::gui {
namespace {

using F = FavoriteFilter;

std::vector<BrowserColumn> favoriteColumns() {
    return {{QStringLiteral("\u2665"), CellKind::Flag,
             [](const Value& cell) { return std::get<std::int64_t>(cell) != 0 ? QStringLiteral("\u2665") : QString(); }},
            {qt(GetLocalString(11591, "Name")), CellKind::Text},
            {qt(GetLocalString(11506, "Team")), CellKind::Text},
            {qt(GetLocalString(11507, "Group")), CellKind::Text},
            {qt(GetLocalString(11508, "Sub Group")), CellKind::Text},
            {qt(GetLocalString(11509, "School Year")), CellKind::Text},
            {qt(GetLocalString(11526, "Meet Type")), CellKind::Text},
            {qt(GetLocalString(11595, "Since")), CellKind::Date},
            {qt(GetLocalString(11596, "Until")), CellKind::Date}};
}

Value dateCell(const std::optional<Date>& date) { return date ? Value{toIsoText(*date)} : Value{}; }

}  // namespace

FavoritesWindow::FavoritesWindow(QWidget* parent)
    : RecordWindow(parent),
      list_(new RecordBrowser(favoriteColumns(), {}, this)),
      name_(new QLineEdit(this)),
      team_(new QComboBox(this)),
      group_(new QComboBox(this)) {
    setWindowTitle(qt(GetLocalString(11579, "Favorite Filters")));
    auto* subGroup = new QComboBox(this);
    auto* schoolYear = new QComboBox(this);
    auto* meetType = new QComboBox(this);
    auto* since = new DateField(this);
    auto* until = new DateField(this);
    addTeamCodeChoices(team_);
    addCodeChoices(group_, codetype::Group);
    addCodeChoices(subGroup, codetype::SubGroup);
    addCodeChoices(schoolYear, codetype::SchoolYear);
    addCodeChoices(meetType, codetype::MeetType);
    form_.text(name_, &F::name, "FAVORITES", "FavName");
    form_.code(team_, &F::team);
    form_.code(group_, &F::group);
    form_.code(subGroup, &F::subGroup);
    form_.code(schoolYear, &F::schoolYear);
    form_.code(meetType, &F::meetType);
    form_.date(since, &F::since);
    form_.date(until, &F::until);

    list_->setLoader([this] {
        listed_ = ListFavorites(session().db());
        std::vector<BrowseRow> rows;  // keyed by their place in the list
        for (std::size_t i = 0; i < listed_.size(); ++i) {
            const F& f = listed_[i];
            rows.push_back({static_cast<std::int64_t>(i),
                            {std::int64_t{f.name == session().favorite.name && !f.name.empty()}, f.name, f.team,
                             f.group, f.subGroup, f.schoolYear, f.meetType, dateCell(f.since), dateCell(f.until)}});
        }
        return rows;
    });
    connect(list_, &RecordBrowser::openRequested, this, [this](qint64 place) {
        if (place >= 0 && place < static_cast<qint64>(listed_.size())) showFavorite(listed_[static_cast<std::size_t>(place)].name);
    });
    connect(list_, &RecordBrowser::addRequested, this, [this] {
        if (settleChanges()) startNew();
    });
    auto* heart = list_->addButton(QStringLiteral("\u2665 ") + qt(GetLocalString(11586, "Set as &Default")));
    heart->setToolTip(qt(GetLocalString(11587, "The default filter applies whenever a window opens")));
    connect(heart, &QPushButton::clicked, this, [this] { makeDefault(); });
    connect(list_->addButton(qt(GetLocalString(11588, "&No Default"))), &QPushButton::clicked, this,
            [this] { clearDefault(); });
    connect(list_->addButton(qt(GetLocalString(11742, "&Remove"))), &QPushButton::clicked, this,
            [this] { removeFavorite(); });

    auto* fields = new QWidget(this);  // the edited favourite; searching the list is not an edit
    auto* form = new QFormLayout(fields);
    form->addRow(qt(GetLocalString(11589, "Favorite Name:")), name_);
    form->addRow(qt(GetLocalString(11618, "&Team:")), team_);
    form->addRow(qt(GetLocalString(11619, "&Group:")), group_);
    form->addRow(qt(GetLocalString(11620, "Sub Group:")), subGroup);
    form->addRow(qt(GetLocalString(11621, "School Year:")), schoolYear);
    form->addRow(qt(GetLocalString(11548, "Meet Type:")), meetType);
    form->addRow(qt(GetLocalString(11529, "Since:")), since);
    form->addRow(qt(GetLocalString(11537, "Until:")), until);
    body()->addWidget(list_, 1);
    body()->addWidget(fields);
    watchEdits(fields);
    list_->reloadOn({"FAVORITES"});
    list_->reload();
    startNew();
}

void FavoritesWindow::showFields() {
    showRecord([this] { form_.load(); });
}

std::optional<std::size_t> FavoritesWindow::selectListed(const std::string& name) {
    for (std::size_t place = 0; place < listed_.size(); ++place)
        if (listed_[place].name == name) {
            list_->selectKey(static_cast<std::int64_t>(place));
            return place;
        }
    return std::nullopt;
}

bool FavoritesWindow::showFavorite(const std::string& name) {
    if (!settleChanges()) return false;
    const auto place = selectListed(name);
    if (!place) return false;
    favorite_ = listed_[*place];
    storedName_ = name;
    showFields();
    return true;
}

void FavoritesWindow::startNew() {
    favorite_ = {};
    storedName_.reset();
    showFields();
    name_->setFocus();
}

bool FavoritesWindow::saveRecord() {
    form_.store();
    const auto stored = SaveFavorite(session().db(), favorite_, storedName_);
    if (!stored) return false;
    // The name is stored without surrounding blanks: the fields and the next save use it as stored.
    favorite_.name = *stored;
    storedName_ = stored;
    list_->reload();
    selectListed(*storedName_);  // rows are keyed by place, which a new or renamed favourite moves
    showFields();
    return true;
}

bool FavoritesWindow::removeFavorite() {
    if (!storedName_ || !RemoveFavorite(session().db(), *storedName_)) return false;
    list_->reload();
    startNew();
    return true;
}

bool FavoritesWindow::makeDefault() {
    if (!storedName_ || !SetDefaultFavorite(session().db(), *storedName_)) return false;
    list_->reload();
    return true;
}

bool FavoritesWindow::clearDefault() {
    if (!ClearDefaultFavorite(session().db())) return false;
    list_->reload();
    return true;
}

void FavoritesWindow::closeEvent(QCloseEvent* event) {
    RecordWindow::closeEvent(event);
    if (event->isAccepted() && !mayLeaveFavorites(session().db())) event->ignore();
}

}  // namespace sk::gui
