#include "gui/lists/goals_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/app/options.h"
#include "core/app/session.h"
#include "core/domain/event_codes.h"
#include "core/i18n/local_string.h"
#include "core/reports/goals_report.h"
#include "gui/dialog_fields.h"
#include "gui/reports/list_report_commands.h"
#include "gui/text.h"
#include "gui/window_host.h"

namespace sk::gui {
namespace {

using Items = std::vector<std::pair<QString, QString>>;

enum Column { EventColumn, DistanceColumn, GoalColumn, BestColumn };

Items athleteItems() {
    Items items;
    auto st = session().db().query(
        "SELECT Athlete, Last, First, Sex FROM ATHLETE ORDER BY Last, First, Athlete");
    while (st.step())
        items.emplace_back(qt(st.text(1) + ", " + st.text(2)), QString::number(st.int64(0)) + "|" + qt(st.text(3)));
    return items;
}

QTableWidgetItem* readOnly(const std::string& text) {
    auto* item = new QTableWidgetItem(qt(text));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

GoalsWindow::GoalsWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(qt(GetLocalString(16260, "Goals")));
    setObjectName("goalsWindow");
    const auto athletes = athleteItems();
    athlete_ = valueChoice(this, athletes, athletes.empty() ? std::string() : utf8(athletes.front().second));
    sex_ = valueChoice(this,
                       {{qt(GetLocalString(12075, "Female")), "F"}, {qt(GetLocalString(12076, "Male")), "M"}}, "M");
    course_ = valueChoice(this,
                          {{qt(GetLocalString(16228, "Outdoor")), "O"}, {qt(GetLocalString(16229, "Indoor")), "I"}},
                          "O");
    grid_ = new QTableWidget(0, 4, this);
    grid_->setHorizontalHeaderLabels({qt(GetLocalString(16261, "Event")), qt(GetLocalString(16262, "Distance")),
                                      qt(GetLocalString(16263, "Goal")), qt(GetLocalString(16264, "Best Mark"))});
    grid_->horizontalHeader()->setSectionResizeMode(EventColumn, QHeaderView::Stretch);
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);

    Items events;
    for (int code = 1; code <= 32; ++code)
        if (isEventCode(code) && !isRelayEvent(code)) events.emplace_back(qt(fullEventName(code)), QString::number(code));
    event_ = valueChoice(this, events, "1");
    distance_ = numberField(this, 0, 100000, 100);
    unit_ = valueChoice(this, {{qt(GetLocalString(16265, "Metres")), "M"}, {qt(GetLocalString(16266, "Yards")), "E"}},
                        "M");
    auto* add = new QPushButton(qt(GetLocalString(16267, "&Add Event")), this);
    auto* print = new QPushButton(qt(GetLocalString(16268, "&Print")), this);
    auto* close = new QPushButton(qt(GetLocalString(16269, "&Close")), this);

    auto* choices = new QFormLayout;
    choices->addRow(qt(GetLocalString(16270, "&Athlete")), athlete_);
    choices->addRow(qt(GetLocalString(12085, "Se&x")), sex_);
    choices->addRow(qt(GetLocalString(16271, "C&ourse")), course_);
    auto* eventRow = new QHBoxLayout;
    eventRow->addWidget(event_, 1);
    eventRow->addWidget(distance_);
    eventRow->addWidget(unit_);
    eventRow->addWidget(add);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(grid_, 1);
    layout->addLayout(eventRow);
    layout->addLayout(buttons);

    connect(athlete_, &QComboBox::currentIndexChanged, this, [this] { chooseAthlete(); });
    connect(sex_, &QComboBox::currentIndexChanged, this, [this] { showGoals(); });
    connect(course_, &QComboBox::currentIndexChanged, this, [this] { chooseCourse(); });
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_ && item->column() == GoalColumn) storeGoal(item->row());
    });
    connect(add, &QPushButton::clicked, this, [this] { addEvent(); });
    connect(print, &QPushButton::clicked, this, [this] { printGoals(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 440);
    chooseCourse();
    chooseAthlete();
}

std::optional<std::int64_t> GoalsWindow::athlete() const {
    const auto value = chosenValue(athlete_);
    if (value.empty()) return std::nullopt;
    return std::stoll(value.substr(0, value.find('|')));
}

void GoalsWindow::chooseAthlete() {
    const auto value = chosenValue(athlete_);
    const auto bar = value.find('|');
    if (bar != std::string::npos && bar + 1 < value.size()) {
        const int at = sex_->findData(qt(value.substr(bar + 1)));
        if (at >= 0 && at != sex_->currentIndex()) {
            sex_->setCurrentIndex(at);  // shows the goals
            return;
        }
    }
    showGoals();
}

void GoalsWindow::chooseCourse() {
    goalMeet_ = GetGoalMeet(session().db(), chosenValue(course_));
    if (!goalMeet_) {
        close();
        return;
    }
    showGoals();
}

void GoalsWindow::showGoals() {
    filling_ = true;
    grid_->setRowCount(0);
    events_ = goalMeet_ ? ListGoalEvents(session().db(), *goalMeet_, chosenValue(sex_)) : std::vector<GoalEvent>{};
    const auto who = athlete();
    grid_->setRowCount(static_cast<int>(events_.size()));
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const auto& event = events_[i];
        const int row = static_cast<int>(i);
        grid_->setItem(row, EventColumn, readOnly(eventName(event.event)));
        grid_->setItem(row, DistanceColumn,
                       readOnly(event.distance > 0 ? FormatEventDistance(event.distance, event.event, event.unit) : ""));
        const auto goal = who ? GetGoal(session().db(), *who, event) : std::nullopt;
        auto* goalItem = new QTableWidgetItem(goal ? qt(goal->text) : QString());
        if (!who) goalItem->setFlags(goalItem->flags() & ~Qt::ItemIsEditable);
        grid_->setItem(row, GoalColumn, goalItem);
        grid_->setItem(row, BestColumn, readOnly(who ? bestMarkText(session().db(), *who, event) : ""));
        const QString tip = qt(goalToolTip(goal ? *goal : Goal{0, event, 0, {}, {}, {}}));
        for (int column = EventColumn; column <= BestColumn; ++column) grid_->item(row, column)->setToolTip(tip);
    }
    filling_ = false;
}

void GoalsWindow::storeGoal(int row) {
    const auto who = athlete();
    if (!who || row < 0 || row >= static_cast<int>(events_.size())) return;
    const auto text = utf8(grid_->item(row, GoalColumn)->text().trimmed());
    if (!text.empty()) SetGoal(session().db(), *who, events_[static_cast<std::size_t>(row)], text,
                               options().handTiming());
    showGoals();  // the stored goal as it prints, or the one kept after a refusal
}

void GoalsWindow::addEvent() {
    if (!goalMeet_) return;
    GoalEventKey key{std::stoi(chosenValue(event_)), distance_->value(), chosenValue(unit_), chosenValue(sex_)};
    if (!needsDistance(key.event)) key.distance = 0;
    if (goalEventFor(session().db(), *goalMeet_, key)) showGoals();
}

void GoalsWindow::printGoals() {
    const auto who = athlete();
    if (!who) return;
    showReport([athlete = *who] {
        return reports::PrintGoalReport(session().db(), session().reportDb(), {athlete}, options(), today());
    });
}

QWidget* openGoals() {
    auto* window = new GoalsWindow;
    if (!window->goalMeet()) {
        delete window;
        return nullptr;
    }
    showWindow(window, rebuiltBy([]() -> QWidget* { return new GoalsWindow; }));
    return window;
}

}  // namespace sk::gui
