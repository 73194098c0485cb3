#pragma once
// The goals window: choose an athlete, the sex of the goal events and the course; the grid lists
// the goal meet's events of that sex with the athlete's goal (typed in place) and best mark, a
// tool tip on each row ("Event: 100m Dash - Time: 12.50"). Events are added from the event row
// below the grid; Print shows the goals report of the athlete.

#include <QWidget>

#include <optional>
#include <vector>

#include "core/screens/goals.h"

class QComboBox;
class QSpinBox;
class QTableWidget;

namespace sk::gui {

class GoalsWindow : public QWidget {
    Q_OBJECT
public:
    explicit GoalsWindow(QWidget* parent = nullptr);

    QComboBox* athleteChoice() const { return athlete_; }
    QComboBox* sexChoice() const { return sex_; }
    QComboBox* courseChoice() const { return course_; }
    QTableWidget* grid() const { return grid_; }
    QComboBox* eventChoice() const { return event_; }
    QSpinBox* distanceField() const { return distance_; }

    // The goal meet of the chosen course; nothing when it could not be had.
    std::optional<std::int64_t> goalMeet() const { return goalMeet_; }

    void addEvent();
    void printGoals();

private:
    void chooseAthlete();
    void chooseCourse();
    void showGoals();
    void storeGoal(int row);
    std::optional<std::int64_t> athlete() const;

    QComboBox* athlete_;
    QComboBox* sex_;
    QComboBox* course_;
    QTableWidget* grid_;
    QComboBox* event_;
    QSpinBox* distance_;
    QComboBox* unit_;
    std::optional<std::int64_t> goalMeet_;
    std::vector<GoalEvent> events_;
    bool filling_ = false;
};

// Opens the goals window; nothing when the goal meet could not be had.
QWidget* openGoals();

}  // namespace sk::gui
