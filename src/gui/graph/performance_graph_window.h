#pragma once
// Athletes > Performance Graph: the athlete chooser (athletes with marks) over the performance
// graph, with Close.

#include <QWidget>

#include <cstdint>
#include <optional>

#include "core/domain/performance_series.h"

class QComboBox;

namespace sk::gui {

class PerformanceGraph;

class PerformanceGraphWindow : public QWidget {
    Q_OBJECT
public:
    // Starts on `athlete` when given, else on the first athlete with marks.
    explicit PerformanceGraphWindow(std::optional<std::int64_t> athlete = std::nullopt, QWidget* parent = nullptr);

    // Chooses the athlete drawn (false when the athlete has no marks).
    bool chooseAthlete(std::int64_t athlete);

    QComboBox* athleteBox() const { return athletes_; }
    PerformanceGraph* graph() const { return graph_; }

private:
    void fillAthletes();

    QComboBox* athletes_;
    PerformanceGraph* graph_ = nullptr;
};

// Shows the window in the work area (refused, with a message, while no athlete has marks).
QWidget* openPerformanceGraph();

}  // namespace sk::gui
