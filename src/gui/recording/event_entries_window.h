#pragma once
// Entries by event: the athletes (or relay teams) entered in one of a meet's entry events with
// the columns of `entry_cells.h`; a relay team's runners and its best relay from its row.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/screens/event_entries.h"
#include "gui/recording/entry_cells.h"
#include "gui/recording/event_sheet_window.h"

namespace sk::gui {

class EventEntriesWindow : public EventSheetWindow {
    Q_OBJECT
public:
    explicit EventEntriesWindow(std::int64_t meet, std::optional<std::int64_t> meetEvent = std::nullopt,
                                QWidget* parent = nullptr);

    const std::vector<EntryLine>& lines() const { return lines_; }

    // Enters the row's athlete with the best mark offered.
    bool useBestMark(int row);
    // The runners of the relay row's entry, in a dialog.
    bool editRelayRunners(int row);
    // Builds the relay row's best relay from its team's runners' best legs.
    bool buildBestRelay(int row);

protected:
    std::vector<GridColumn> valueColumns() override;
    void loadRows() override;
    int rowCount() const override { return static_cast<int>(lines_.size()); }
    const Competitor& competitorAt(int row) const override { return lines_[static_cast<std::size_t>(row)].who; }
    int addCompetitor(const Competitor& who) override;

private:
    EntryLine& line(int row) { return lines_[static_cast<std::size_t>(row)]; }
    EntryRows rows();
    std::vector<EntryLine> lines_;
};

}  // namespace sk::gui
