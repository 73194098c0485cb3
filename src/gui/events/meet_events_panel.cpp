#include "gui/events/meet_events_panel.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/domain/event_codes.h"
#include "core/domain/event_setup.h"
#include "core/domain/marks.h"
#include "core/domain/meet_event_rules.h"
#include "core/domain/score_combined.h"
#include "core/i18n/local_string.h"
#include "gui/record/record_browser.h"
#include "gui/option_values.h"
#include "gui/events/event_window.h"
#include "gui/recording/athlete_meet_entries_window.h"
#include "gui/recording/athlete_meet_results_window.h"
#include "gui/recording/event_entries_window.h"
#include "gui/recording/event_results_window.h"
#include "gui/recording/score_from_marks.h"
#include "gui/window_host.h"
#include "gui/text.h"
#include "gui/widgets/date_text.h"

namespace sk::gui {
namespace {

std::vector<BrowserColumn> eventColumns(EventSide side) {
    std::vector<BrowserColumn> columns{
        {qt(GetLocalString(11550, "Event #")), CellKind::Number},
        {qt(GetLocalString(11551, "Ltr")), CellKind::Text},
        {qt(GetLocalString(11552, "Event")), CellKind::Text},
        {qt(GetLocalString(11553, "Sex")), CellKind::Text},
        {qt(GetLocalString(11554, "Age")), CellKind::Text},
        {qt(GetLocalString(11555, "Note")), CellKind::Text},
        {qt(GetLocalString(11556, "Session")), CellKind::Text},
    };
    if (side == EventSide::Entries) {
        columns.push_back({qt(GetLocalString(11557, "Qualifying Mark")), CellKind::Text});
        columns.push_back({qt(GetLocalString(11558, "Fee")), CellKind::Number,
                           [](const Value& cell) {
                               const auto* fee = std::get_if<double>(&cell);
                               return fee ? QString::number(*fee, 'f', 2) : QString();
                           }});
    }
    return columns;
}

std::vector<BrowseRow> eventRows(EventSide side, std::int64_t meet) {
    Database& db = session().db();
    const auto facts = loadMeetFacts(db, meet);
    const AgeGrouping grouping = facts ? facts->grouping() : AgeGrouping::AgeGroups;
    std::vector<BrowseRow> rows;
    for (const auto& row : loadMeetEvents(db, side, meet)) {
        std::string event = FormatEventDistance(row.distance, row.event, row.unit, row.athletesInRelay);
        event += (event.empty() ? "" : " ") + eventName(row.event);
        BrowseRow shown{row.key,
                        {std::int64_t{row.number}, row.letter, event,
                         row.sex, eventAgeText(row, grouping), row.note,
                         row.session > 0 ? std::to_string(row.session) + row.sessionLetter : std::string()}};
        if (side == EventSide::Entries) {
            shown.cells.emplace_back(row.standard != 0 ? FormatMark(row.standard, row.event, row.unit) : std::string());
            shown.cells.emplace_back(row.fee);
        }
        rows.push_back(std::move(shown));
    }
    return rows;
}

}  // namespace

MeetEventsPanel::MeetEventsPanel(std::int64_t meet, QWidget* parent)
    : QWidget(parent), meet_(meet), tabs_(new QTabWidget(this)) {
    tabs_->addTab(sidePage(EventSide::Results), qt(GetLocalString(11560, "Result Events")));
    tabs_->addTab(sidePage(EventSide::Entries), qt(GetLocalString(11561, "Entry Events")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    reload();
}

QWidget* MeetEventsPanel::sidePage(EventSide side) {
    auto* browser = new RecordBrowser(eventColumns(side), [this, side] { return eventRows(side, meet_); });
    browser->reloadOn({std::string(eventTable(side)), "MEET", "BRACKET"});
    (side == EventSide::Results ? results_ : entries_) = browser;
    connect(browser, &RecordBrowser::addRequested, this, [this, side] { openEvent(side, 0); });
    connect(browser, &RecordBrowser::openRequested, this, [this, side](qint64 key) { openEvent(side, key); });
    connect(browser->addButton(qt(GetLocalString(11562, "&Delete"))), &QPushButton::clicked, this, [this, side, browser] {
        if (const auto key = browser->currentKey()) deleteEvent(side, *key);
    });
    connect(browser->addButton(qt(GetLocalString(11563, "Load De&fault Events"))), &QPushButton::clicked, this,
            [this, side] { loadDefaultEvents(side); });
    connect(browser->addButton(qt(GetLocalString(11564, "&Copy Events from Meet..."))), &QPushButton::clicked, this,
            [this, side] { chooseMeetToCopy(side); });
    if (side == EventSide::Results) {
        connect(browser->addButton(qt(GetLocalString(11565, "Use &Entry Events"))), &QPushButton::clicked, this,
                [this] { copyEntryEventsToResults(); });
        connect(browser->addButton(qt(GetLocalString(14510, "Score from &Marks"))), &QPushButton::clicked, this,
                [this] { scoreFromMarks(); });
    }
    connect(browser->addButton(side == EventSide::Results ? qt(GetLocalString(13090, "&Results by Event"))
                                                          : qt(GetLocalString(13096, "E&ntries by Event"))),
            &QPushButton::clicked, this, [this, side, browser] { openRecording(side, browser->currentKey()); });
    connect(browser->addButton(side == EventSide::Results ? qt(GetLocalString(13152, "Results by &Name"))
                                                          : qt(GetLocalString(13201, "Entries by Na&me"))),
            &QPushButton::clicked, this, [this, side] { openByName(side); });
    return browser;
}

void MeetEventsPanel::setMeet(std::int64_t meet) {
    meet_ = meet;
    reload();
}

RecordBrowser* MeetEventsPanel::browser(EventSide side) const {
    return side == EventSide::Results ? results_ : entries_;
}

void MeetEventsPanel::reload() {
    results_->reload();
    entries_->reload();
}

bool MeetEventsPanel::closeEventWindows() {
    for (auto* window : findChildren<EventWindow*>(Qt::FindDirectChildrenOnly))
        if (window->isVisible() && !window->close()) return false;
    return true;
}

EventWindow* MeetEventsPanel::openEvent(EventSide side, std::int64_t key) {
    if (meet_ == 0) {
        showMessage(GetLocalString(11566, "Please save the meet before adding its events."));
        return nullptr;
    }
    auto* window = new EventWindow(side, meet_, key, this);
    window->show();
    return window;
}

QWidget* MeetEventsPanel::openRecording(EventSide side, std::optional<std::int64_t> meetEvent) {
    if (meet_ == 0) {
        showMessage(GetLocalString(11566, "Please save the meet before adding its events."));
        return nullptr;
    }
    QWidget* window = side == EventSide::Results ? static_cast<QWidget*>(new EventResultsWindow(meet_, meetEvent))
                                                 : new EventEntriesWindow(meet_, meetEvent);
    showWindow(window);
    return window;
}

QWidget* MeetEventsPanel::openByName(EventSide side) {
    if (meet_ == 0) {
        showMessage(GetLocalString(11566, "Please save the meet before adding its events."));
        return nullptr;
    }
    QWidget* window = side == EventSide::Results
                          ? static_cast<QWidget*>(new AthleteMeetResultsWindow(meet_, std::nullopt))
                          : new AthleteMeetEntriesWindow(meet_, std::nullopt);
    showWindow(window);
    return window;
}

bool MeetEventsPanel::deleteEvent(EventSide side, std::int64_t key) {
    Database& db = session().db();
    const auto row = loadMeetEvent(db, side, key);
    const auto facts = loadMeetFacts(db, meet_);
    if (!row || !askYesNo(GetLocalString(11567, "Do you want to delete the event ") +
                          describeMeetEvent(*row, facts ? facts->grouping() : AgeGrouping::AgeGroups) + " ?"))
        return false;
    const bool deleted = DeleteMeetEvent(db, side, key);
    reload();
    return deleted;
}

int MeetEventsPanel::loadDefaultEvents(EventSide side) {
    Database& db = session().db();
    if (!loadMeetEvents(db, side, meet_).empty()) {
        showMessage(GetLocalString(11568, "The default events can only be loaded into a meet without events."));
        return 0;
    }
    const auto facts = loadMeetFacts(db, meet_);
    const int added = LoadDefaultEvents(db, meet_, side, facts && facts->indoor, dashDistance());
    reload();
    return added;
}

int MeetEventsPanel::copyEventsFrom(EventSide side, std::int64_t fromMeet, const std::optional<std::string>& kind) {
    const int copied = CopyEvents(session().db(), fromMeet, meet_, side, kind);
    reload();
    return copied;
}

bool MeetEventsPanel::copyEntryEventsToResults() {
    Database& db = session().db();
    if (!loadMeetEvents(db, EventSide::Results, meet_).empty()) {
        showMessage(GetLocalString(11569, "This meet already has Result Events."));
        return false;
    }
    const bool copied = OfferEntryEventsForResults(db, meet_);
    reload();
    return copied;
}

std::optional<int> MeetEventsPanel::scoreFromMarks() {
    Database& db = session().db();
    std::optional<std::int64_t> combined;
    if (const auto key = results_->currentKey()) {
        if (const auto row = loadMeetEvent(db, EventSide::Results, *key)) {
            if (row->isSubEvent()) combined = row->multiEventId;
            else if (markKind(row->event, static_cast<int>(row->distance)) == MarkKind::Points) combined = row->key;
        }
    }
    return gui::scoreFromMarks([&](bool recompute) {
        return combined ? scoreMeetEvent(db, *combined, recompute) : scoreMeet(db, meet_, recompute);
    });
}

void MeetEventsPanel::chooseMeetToCopy(EventSide side) {
    const auto meets = MeetsMatchingGrouping(session().db(), meet_);
    if (meets.empty()) return;
    QDialog dialog(this);
    dialog.setWindowTitle(qt(GetLocalString(11570, "Copy Events")));
    auto* list = new QListWidget(&dialog);
    for (const auto& meet : meets) {
        list->addItem(qt(meet.name) + "  " + dateText(meet.start));
        list->item(list->count() - 1)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(meet.meet));
    }
    list->setCurrentRow(0);
    auto* kind = new QComboBox(&dialog);
    kind->addItem(qt(GetLocalString(11571, "All Events")), QString());
    kind->addItem(qt(GetLocalString(11572, "Individual Events")), QStringLiteral("I"));
    kind->addItem(qt(GetLocalString(11573, "Relay Events")), QStringLiteral("R"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(qt(matchingMeetsCaption()), &dialog));
    layout->addWidget(list);
    layout->addWidget(kind);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return;
    const QString chosenKind = kind->currentData().toString();
    copyEventsFrom(side, list->currentItem()->data(Qt::UserRole).toLongLong(),
                   chosenKind.isEmpty() ? std::nullopt : std::optional<std::string>(utf8(chosenKind)));
}

}  // namespace sk::gui
