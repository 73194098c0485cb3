#pragma once
// Results by name: one athlete and one meet, with a row for each of the meet's individual result
// events of the athlete's sex (both rounds when both are stored) and the same result columns as
// results by event.

#include <cstdint>
#include <optional>
#include <vector>

#include "gui/recording/athlete_meet_sheet_window.h"

namespace sk::gui {

class AthleteMeetResultsWindow : public AthleteMeetSheetWindow {
    Q_OBJECT
public:
    AthleteMeetResultsWindow(std::optional<std::int64_t> meet, std::optional<std::int64_t> athlete,
                             QWidget* parent = nullptr);

protected:
    std::vector<GridColumn> valueColumns() override;
    void loadRows(const Competitor& athlete, const std::vector<MeetEvent>& events) override;
    void clearRows() override { rows_.clear(); }
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    const MeetEvent& eventAt(int row) const override { return rows_[static_cast<std::size_t>(row)].event; }
    EventSide side() const override { return EventSide::Results; }

private:
    struct Row {
        MeetEvent event;
        ResultLine line;
    };
    std::vector<Row> rows_;
};

}  // namespace sk::gui
