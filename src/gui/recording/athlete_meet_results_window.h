#pragma once
// Results by name: one athlete (found by name or competitor number, Ctrl+F) and one meet, with a
// row for each of the meet's individual result events of the athlete's sex and the same result
// columns as results by event.

#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/domain/meet_events.h"
#include "core/screens/event_results.h"

class QComboBox;
class QLineEdit;

namespace sk::gui {

class GridModel;
class RecordingGrid;

class AthleteMeetResultsWindow : public QWidget {
    Q_OBJECT
public:
    AthleteMeetResultsWindow(std::optional<std::int64_t> meet, std::optional<std::int64_t> athlete,
                             QWidget* parent = nullptr);
    ~AthleteMeetResultsWindow() override;

    // Shows the athlete a typed name or competitor number names; false when none does.
    bool showAthlete(const QString& typed);
    void showMeet(std::int64_t meet);

    RecordingGrid* grid() const { return grid_; }
    QComboBox* meetChooser() const { return meets_; }
    QLineEdit* athleteField() const { return athlete_; }
    // The row of a meet event, or -1.
    int rowOf(std::int64_t meetEvent) const;

private:
    struct Row {
        MeetEvent event;
        ResultLine line;
    };
    void reload();

    std::optional<Competitor> shown_;
    std::int64_t meet_ = 0;
    std::vector<Row> rows_;
    bool storing_ = false;
    QComboBox* meets_;
    QLineEdit* athlete_;
    GridModel* model_;
    RecordingGrid* grid_;
};

}  // namespace sk::gui
