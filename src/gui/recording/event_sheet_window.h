#pragma once
// What the results and entries screens by event share: one of a meet's events chosen at the top,
// a grid of its competitors below, athletes added by name or competitor number (Ctrl+F) with
// completion from the athletes the event is open to, relay teams added by team and letter. The
// screen says what a row holds and which columns it has.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/domain/meet_events.h"
#include "core/screens/event_results.h"
#include "gui/recording/recording_grid.h"

class QComboBox;
class QLineEdit;

namespace sk::gui {

class EventSheetWindow : public QWidget {
    Q_OBJECT
public:
    std::int64_t meet() const { return meet_; }
    const MeetEvent& event() const { return event_; }
    void chooseEvent(std::int64_t meetEvent);

    RecordingGrid* grid() const { return grid_; }
    GridModel* model() const { return model_; }
    QComboBox* eventChooser() const { return events_; }
    QLineEdit* athleteField() const { return athlete_; }

    // The first row of a competitor, or -1.
    int rowOf(std::int64_t competitor) const;
    // Adds a row for the athlete a typed name or competitor number names; one the event is not
    // open to is added only when the person agrees. Gives the row, or -1.
    int addAthlete(const QString& typed);
    // Adds the relay team of `team` and `letter` to a relay event (creating it). Gives its row, or -1.
    int addRelay(std::int64_t team, const QString& letter);

    ~EventSheetWindow() override;

protected:
    EventSheetWindow(std::int64_t meet, EventSide side, QWidget* parent);
    // Fills the event choice and shows `meetEvent` (the first event when none is given); called
    // by the screen once it is built.
    void start(std::optional<std::int64_t> meetEvent, std::vector<std::string> watchedTables);

    virtual std::vector<GridColumn> valueColumns() = 0;
    virtual void loadRows() = 0;
    virtual int rowCount() const = 0;
    virtual const Competitor& competitorAt(int row) const = 0;
    // The row an added competitor goes to: an existing row, a new one, or -1.
    virtual int addCompetitor(const Competitor& who) = 0;
    // Called when another event is shown, before its rows are loaded.
    virtual void eventShown() {}

    // Selects the row's first value column and gives the grid the focus.
    int selectRow(int row);
    // Tells the grid a row was appended and selects it.
    int rowAppended();
    // Runs a store operation; the changes it announces are the screen's own and reload nothing.
    bool storing(const std::function<bool()>& store);

    MeetEvent event_;

private:
    void fillEvents();
    void reload();

    std::int64_t meet_;
    EventSide side_;
    bool storing_ = false;
    QComboBox* events_;
    GridModel* model_;
    RecordingGrid* grid_;
    QLineEdit* athlete_;
    QWidget* relayBar_;
    QComboBox* relayTeam_;
    QLineEdit* relayLetter_;
};

}  // namespace sk::gui
