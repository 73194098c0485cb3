#include "gui/recording/athlete_meet_entries_window.h"

#include "core/app/session.h"
#include "core/i18n/local_string.h"
#include "gui/text.h"

namespace sk::gui {

AthleteMeetEntriesWindow::AthleteMeetEntriesWindow(std::optional<std::int64_t> meet,
                                                   std::optional<std::int64_t> athlete, QWidget* parent)
    : AthleteMeetSheetWindow(qt(GetLocalString(13200, "Entries by Name")), parent) {
    grid()->addRowCommand([](int) { return qt(GetLocalString(13132, "Use Best Mark")); }, [](int) { return true; },
                          [this](int row) { useBestMark(row); });
    start(meet, athlete, {"ENTRY", "ATHLETE", "RESULT", "MEET"});
}

EntryRows AthleteMeetEntriesWindow::rows() {
    return {.line = [this](int row) -> const EntryLine& { return rows_[static_cast<std::size_t>(row)].line; },
            .event = [this](int row) -> const MeetEvent& { return eventAt(row); },
            .store = [this](int row, const std::function<bool(const EntryTarget&)>& operation) {
                Row& shown = rows_[static_cast<std::size_t>(row)];
                if (!storing([&] { return operation(shown.line.target(shown.event)); })) return false;
                shown.line = reloadEntryLine(session().db(), shown.event, shown.line.who);
                // Every row is this athlete's: the counts change on all of them.
                for (int other = 0; other < rowCount(); ++other) model()->rowChanged(other);
                return true;
            }};
}

std::vector<GridColumn> AthleteMeetEntriesWindow::valueColumns() { return entryColumns(rows(), true); }

void AthleteMeetEntriesWindow::loadRows(const Competitor& athlete, const std::vector<MeetEvent>& events) {
    for (const auto& ev : events) rows_.push_back({ev, reloadEntryLine(session().db(), ev, athlete)});
}

bool AthleteMeetEntriesWindow::useBestMark(int row) { return enterOfferedBest(rows(), row); }

}  // namespace sk::gui
