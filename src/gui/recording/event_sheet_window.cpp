#include "gui/recording/event_sheet_window.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <utility>

#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/domain/relay_teams.h"
#include "core/i18n/local_string.h"
#include "gui/data_watch.h"
#include "gui/text.h"
#include "gui/widgets/choices.h"

namespace sk::gui {

EventSheetWindow::EventSheetWindow(std::int64_t meet, EventSide side, QWidget* parent)
    : QWidget(parent),
      meet_(meet),
      side_(side),
      events_(new QComboBox(this)),
      model_(new GridModel(this)),
      grid_(new RecordingGrid(model_, this)),
      athlete_(new QLineEdit(this)),
      relayBar_(new QWidget(this)),
      relayTeam_(new QComboBox(relayBar_)),
      relayLetter_(new QLineEdit(relayBar_)) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(qt(GetLocalString(13021, "Event:")), this));
    top->addWidget(events_, 1);

    auto* add = new QHBoxLayout;
    add->addWidget(new QLabel(qt(GetLocalString(13022, "Add athlete (name or competitor #):")), this));
    add->addWidget(athlete_, 1);
    connect(athlete_, &QLineEdit::returnPressed, this, [this] {
        if (addAthlete(athlete_->text()) >= 0) athlete_->clear();
    });
    // Only the window that has the focus answers, so that several open windows and the main
    // window's own Ctrl+F do not claim the same key.
    auto* find = new QShortcut(QKeySequence::Find, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        athlete_->setFocus();
        athlete_->selectAll();
    });

    auto* relayRow = new QHBoxLayout(relayBar_);
    relayRow->setContentsMargins(0, 0, 0, 0);
    relayRow->addWidget(new QLabel(qt(GetLocalString(13023, "Add relay team:")), relayBar_));
    fillChoices(relayTeam_, {"TEAM"}, [](QComboBox* box) { addTeamChoices(box); });
    relayRow->addWidget(relayTeam_, 1);
    relayRow->addWidget(new QLabel(qt(GetLocalString(13024, "Letter:")), relayBar_));
    relayLetter_->setMaxLength(1);
    relayLetter_->setText(QStringLiteral("A"));
    relayRow->addWidget(relayLetter_);
    auto* addRelayButton = new QPushButton(qt(GetLocalString(13025, "Add &Relay")), relayBar_);
    addRelayButton->setAutoDefault(false);
    relayRow->addWidget(addRelayButton);
    connect(addRelayButton, &QPushButton::clicked, this,
            [this] { addRelay(relayTeam_->currentData().toLongLong(), relayLetter_->text()); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(add);
    layout->addWidget(relayBar_);
    connect(events_, &QComboBox::currentIndexChanged, this, [this] {
        if (events_->currentIndex() >= 0) chooseEvent(events_->currentData().toLongLong());
    });
}

EventSheetWindow::~EventSheetWindow() { model_->dropColumns(); }

void EventSheetWindow::start(std::optional<std::int64_t> meetEvent, std::vector<std::string> watchedTables) {
    fillEvents();
    if (meetEvent) events_->setCurrentIndex(std::max(0, events_->findData(QVariant::fromValue<qlonglong>(*meetEvent))));
    if (events_->count() > 0) chooseEvent(events_->currentData().toLongLong());
    watchTables(this, std::move(watchedTables), [this] {
        if (!storing_) reload();
    });
    watchTables(this, {std::string(eventTable(side_))}, [this] {
        fillEvents();
        const int index = events_->findData(QVariant::fromValue<qlonglong>(event_.key));
        if (index >= 0) chooseEvent(event_.key);
        else if (events_->count() > 0) chooseEvent(events_->itemData(0).toLongLong());
    });
}

void EventSheetWindow::fillEvents() {
    Database& db = session().db();
    const auto facts = loadMeetFacts(db, meet_);
    const AgeGrouping grouping = facts ? facts->grouping() : AgeGrouping::AgeGroups;
    const QSignalBlocker blocker(events_);
    events_->clear();
    const auto rows = loadMeetEvents(db, side_, meet_);
    // A combined event's sub-events follow it, indented.
    for (const auto& row : rows) {
        if (row.isSubEvent()) continue;
        events_->addItem(qt(row.numberText() + "  " + describeMeetEvent(row, grouping)),
                         QVariant::fromValue<qlonglong>(row.key));
        for (const auto& sub : rows)
            if (sub.multiEventId == row.key)
                events_->addItem(QStringLiteral("    ") + qt(sub.numberText() + "  " + describeMeetEvent(sub, grouping)),
                                 QVariant::fromValue<qlonglong>(sub.key));
    }
}

void EventSheetWindow::chooseEvent(std::int64_t meetEvent) {
    Database& db = session().db();
    const auto row = loadMeetEvent(db, side_, meetEvent);
    if (!row) return;
    event_ = *row;
    {
        const QSignalBlocker blocker(events_);
        events_->setCurrentIndex(events_->findData(QVariant::fromValue<qlonglong>(meetEvent)));
    }
    relayBar_->setVisible(event_.isRelay());
    athlete_->setEnabled(!event_.isRelay());
    QStringList names;
    if (!event_.isRelay())
        for (const auto& athlete : eligibleAthletes(db, event_)) names << qt(athlete.name);
    auto* completer = new QCompleter(names, athlete_);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    athlete_->setCompleter(completer);
    eventShown();
    model_->resetRows(0);
    std::vector<GridColumn> columns{
        {QStringLiteral("name"), qt(GetLocalString(13033, "Name")), [this](int r) { return qt(competitorAt(r).name); }},
        {QStringLiteral("number"), qt(GetLocalString(13034, "Comp #")), [this](int r) {
             return competitorAt(r).number > 0 ? QString::number(competitorAt(r).number) : QString();
         }}};
    auto values = valueColumns();
    columns.insert(columns.end(), std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
    model_->setColumns(std::move(columns));
    reload();
}

void EventSheetWindow::reload() {
    if (event_.key == 0) return;
    const QModelIndex current = grid_->currentIndex();
    loadRows();
    model_->resetRows(rowCount());
    if (current.isValid() && rowCount() > 0)
        grid_->setCurrentIndex(model_->index(std::min(current.row(), rowCount() - 1), current.column()));
}

int EventSheetWindow::rowOf(std::int64_t competitor) const {
    for (int row = 0; row < rowCount(); ++row)
        if (competitorAt(row).key == competitor) return row;
    return -1;
}

int EventSheetWindow::selectRow(int row) {
    if (row < 0) return row;
    // The first value column: the one after the name and number.
    grid_->setCurrentIndex(model_->index(row, std::min(2, model_->columnCount() - 1)));
    grid_->setFocus();
    return row;
}

int EventSheetWindow::rowAppended() {
    model_->rowsAppended(1);
    return selectRow(rowCount() - 1);
}

int EventSheetWindow::addAthlete(const QString& typed) {
    Database& db = session().db();
    const auto athlete = findAthlete(db, utf8(typed));
    if (!athlete) {
        showMessage(GetLocalString(13030, "No athlete has that name or competitor number."));
        return -1;
    }
    if (rowOf(athlete->key) < 0 && !isEligible(db, event_, athlete->key) &&
        !askYesNo(athlete->name +
                  GetLocalString(13031, " is not of this event's sex or age range. Add this athlete anyway?")))
        return -1;
    return addCompetitor(*athlete);
}

int EventSheetWindow::addRelay(std::int64_t team, const QString& letter) {
    Database& db = session().db();
    std::optional<std::int64_t> relay;
    storing([&] {
        relay = AddRelayTeam(db, event_, team, utf8(letter));
        return relay.has_value();
    });
    if (!relay) return -1;
    return addCompetitor({*relay, team, relayTeamName(db, *relay), 0});
}

bool EventSheetWindow::storing(const std::function<bool()>& store) {
    storing_ = true;
    const bool stored = store();
    storing_ = false;
    return stored;
}

}  // namespace sk::gui
