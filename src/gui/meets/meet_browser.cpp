#include "gui/meets/meet_browser.h"

#include <QComboBox>

#include "core/app/session.h"
#include "core/domain/merge.h"
#include "core/i18n/local_string.h"
#include "core/screens/browse_lists.h"
#include "core/screens/codes.h"
#include "core/screens/favorites.h"
#include "core/screens/meet_record.h"
#include "gui/record/filter_bar.h"
#include "gui/meets/meet_window.h"
#include "gui/text.h"
#include "gui/widgets/choices.h"
#include "gui/widgets/date_field.h"

namespace sk::gui {
namespace {

// The stored letter ("T", "C", "R") as the kind's code.
QString meetKindText(const Value& cell) {
    const auto* letter = std::get_if<std::string>(&cell);
    if (!letter || letter->empty()) return {};
    for (const auto kind : {MeetKind::TrackAndField, MeetKind::CrossCountry, MeetKind::RoadRace})
        if (meetKindCode(kind).front() == letter->front()) return qt(meetKindCode(kind));
    return qt(*letter);
}

QString courseText(const Value& cell) {
    const auto* course = std::get_if<std::string>(&cell);
    return course && *course == "I" ? qt(GetLocalString(11754, "Indoors")) : qt(GetLocalString(11753, "Outdoors"));
}

QString groupingText(const Value& cell) {
    const auto* grouping = std::get_if<std::string>(&cell);
    if (grouping && *grouping == "D") return qt(GetLocalString(11751, "Age Division"));
    if (grouping && *grouping == "O") return qt(GetLocalString(11752, "Open"));
    return qt(GetLocalString(11750, "Age Group"));
}

std::vector<BrowserColumn> meetColumns() {
    return {{qt(GetLocalString(11790, "Meet Name")), CellKind::Text},
            {qt(GetLocalString(11791, "Start")), CellKind::Date},
            {qt(GetLocalString(11792, "End")), CellKind::Date},
            {qt(GetLocalString(11793, "Kind")), CellKind::Text, meetKindText},
            {qt(GetLocalString(11794, "Course")), CellKind::Text, courseText},
            {qt(GetLocalString(11795, "Meet Type")), CellKind::Text},
            {qt(GetLocalString(11796, "Age Grouping")), CellKind::Text, groupingText},
            {qt(GetLocalString(11797, "Location")), CellKind::Text}};
}

}  // namespace

MeetBrowser::MeetBrowser(QWidget* parent)
    : RecordBrowser(meetColumns(), {}, parent), meetType_(new QComboBox), since_(new DateField), until_(new DateField) {
    setWindowTitle(qt(GetLocalString(11798, "Meets")));
    addCodeChoices(meetType_, codetype::MeetType);
    applyFavorite(meetType_, ApplyFavoriteGroups(false, true).meetType);
    since_->setDate(session().favorite.since);
    until_->setDate(session().favorite.until);
    setFilterBar(filterBar({{qt(GetLocalString(11758, "Meet Type:")), meetType_},
                            {qt(GetLocalString(11799, "Since:")), since_},
                            {qt(GetLocalString(11800, "Until:")), until_}}));
    setLoader([this] { return browseMeets(session().db(), {filterCode(meetType_), since_->date(), until_->date()}); });
    connect(meetType_, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    connect(since_, &DateField::dateEdited, this, [this] { reload(); });
    connect(until_, &DateField::dateEdited, this, [this] { reload(); });
    connect(this, &RecordBrowser::addRequested, this, [this] { openMeet(std::nullopt); });
    connect(this, &RecordBrowser::openRequested, this, [this](qint64 key) { openMeet(key); });
    setMerging([](std::int64_t source, std::int64_t target) { return confirmMergeMeet(session().db(), source, target); });
    reloadOn({"MEET", "CODE"});
    reload();
}

MeetWindow* MeetBrowser::openMeet(std::optional<std::int64_t> key) {
    return track(new MeetWindow(key), [](std::optional<std::int64_t> meet) { return new MeetWindow(meet); });
}

}  // namespace sk::gui
