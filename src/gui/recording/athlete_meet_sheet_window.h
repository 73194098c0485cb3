#pragma once
// What the results and entries screens by name share: one athlete (found by name or competitor
// number, Ctrl+F) and one meet chosen at the top, a grid with a row for each of the meet's events
// of the athlete's sex below. The screen says which events, what a row holds and which columns it
// has.

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/domain/meet_events.h"
#include "core/screens/event_results.h"
#include "gui/recording/recording_grid.h"

class QComboBox;
class QLineEdit;

namespace sk::gui {

class AthleteMeetSheetWindow : public QWidget {
    Q_OBJECT
public:
    ~AthleteMeetSheetWindow() override;

    // Shows the athlete a typed name or competitor number names; false when none does.
    bool showAthlete(const QString& typed);
    void showMeet(std::int64_t meet);

    RecordingGrid* grid() const { return grid_; }
    QComboBox* meetChooser() const { return meets_; }
    QLineEdit* athleteField() const { return athlete_; }
    // The (first) row of a meet event, or -1.
    int rowOf(std::int64_t meetEvent) const;

protected:
    AthleteMeetSheetWindow(const QString& title, QWidget* parent);
    // Chooses the meet and athlete and shows them; called by the screen once it is built.
    void start(std::optional<std::int64_t> meet, std::optional<std::int64_t> athlete,
               std::vector<std::string> watchedTables);

    virtual std::vector<GridColumn> valueColumns() = 0;
    // The rows of the athlete in the meet's events of the athlete's sex (`events`).
    virtual void loadRows(const Competitor& athlete, const std::vector<MeetEvent>& events) = 0;
    virtual void clearRows() = 0;
    virtual int rowCount() const = 0;
    virtual const MeetEvent& eventAt(int row) const = 0;
    virtual EventSide side() const = 0;

    GridModel* model() const { return model_; }
    std::int64_t meet() const { return meet_; }
    // Runs a store operation; the changes it announces are the screen's own and reload nothing.
    bool storing(const std::function<bool()>& store);

private:
    void reload();

    std::optional<Competitor> shown_;
    std::int64_t meet_ = 0;
    bool storing_ = false;
    QComboBox* meets_;
    QLineEdit* athlete_;
    GridModel* model_;
    RecordingGrid* grid_;
};

}  // namespace sk::gui
