#pragma once
// An athlete's results in every meet (meet, date, event, mark, place, points, wind, rank), sortable
// by any column, with the athlete's goals listed apart. Double-clicking a result opens its meet's
// results by event on that event. Follows results stored elsewhere.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/screens/event_results.h"

class QTableWidget;

namespace sk::gui {

class AthleteResultsTab : public QWidget {
    Q_OBJECT
public:
    // `athlete` gives the athlete shown (nothing for a new athlete).
    explicit AthleteResultsTab(std::function<std::optional<std::int64_t>()> athlete, QWidget* parent = nullptr);

    void reload();
    QTableWidget* results() const { return results_; }
    QTableWidget* goals() const { return goals_; }
    // Opens the results by event of the result at a row of the results table.
    QWidget* openResult(int row);

private:
    std::function<std::optional<std::int64_t>()> athlete_;
    QTableWidget* results_;
    QTableWidget* goals_;
};

}  // namespace sk::gui
