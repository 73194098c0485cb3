#pragma once
// Entries by name: one athlete and one meet, with a row for each of the meet's individual entry
// events of the athlete's sex and the same entry columns and checks as entries by event.

#include <cstdint>
#include <optional>
#include <vector>

#include "gui/recording/athlete_meet_sheet_window.h"
#include "gui/recording/entry_cells.h"

namespace sk::gui {

class AthleteMeetEntriesWindow : public AthleteMeetSheetWindow {
    Q_OBJECT
public:
    AthleteMeetEntriesWindow(std::optional<std::int64_t> meet, std::optional<std::int64_t> athlete,
                             QWidget* parent = nullptr);

    // Enters the athlete in the row's event with the best mark offered.
    bool useBestMark(int row);

protected:
    std::vector<GridColumn> valueColumns() override;
    void loadRows(const Competitor& athlete, const std::vector<MeetEvent>& events) override;
    void clearRows() override { rows_.clear(); }
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    const MeetEvent& eventAt(int row) const override { return rows_[static_cast<std::size_t>(row)].event; }
    EventSide side() const override { return EventSide::Entries; }

private:
    struct Row {
        MeetEvent event;
        EntryLine line;
    };
    EntryRows rows();
    std::vector<Row> rows_;
};

}  // namespace sk::gui
