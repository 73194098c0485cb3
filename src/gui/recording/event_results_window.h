#pragma once
// Results by event: the competitors of one of a meet's result events with their mark, round,
// place, points, wind (for events that take it) and exhibition flag, each cell stored as it is
// typed. A relay's rows are relay teams, whose legs are chosen from the team's athletes; a
// combined event's total leads to its sub-events and a sub-event back to its total; a result's
// splits open from its row.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/recording/event_sheet_window.h"

namespace sk::gui {

class EventResultsWindow : public EventSheetWindow {
    Q_OBJECT
public:
    // The meet's results, on `meetEvent` (the first event when none is given).
    explicit EventResultsWindow(std::int64_t meet, std::optional<std::int64_t> meetEvent = std::nullopt,
                                QWidget* parent = nullptr);

    const std::vector<ResultLine>& lines() const { return lines_; }

    // Chooses the runners of a relay row's legs.
    bool editRelayLegs(int row);
    // Opens the splits of a row's result; nothing when the row has no result yet.
    QWidget* openSplits(int row);
    // Scores the combined-event result of a total's row from its sub-events' marks; the number of
    // results scored, or nothing (cancelled, refused, or no total's result on the row).
    std::optional<int> scoreFromMarks(int row);

protected:
    std::vector<GridColumn> valueColumns() override;
    void loadRows() override;
    int rowCount() const override { return static_cast<int>(lines_.size()); }
    const Competitor& competitorAt(int row) const override { return lines_[static_cast<std::size_t>(row)].who; }
    int addCompetitor(const Competitor& who) override;
    void eventShown() override;

private:
    ResultLine& line(int row) { return lines_[static_cast<std::size_t>(row)]; }
    bool isCombinedTotal() const;
    void goToEvent(std::int64_t meetEvent, std::int64_t competitor);

    std::vector<ResultLine> lines_;
    // The sub-events of the combined event shown: key and description.
    static constexpr std::size_t kMaxSubEvents = 12;
    std::vector<std::pair<std::int64_t, std::string>> subEvents_;
};

}  // namespace sk::gui
