#include "gui/recording/athlete_meet_results_window.h"

#include "core/app/session.h"
#include "core/i18n/local_string.h"
#include "gui/recording/result_cells.h"
#include "gui/text.h"

namespace sk::gui {

AthleteMeetResultsWindow::AthleteMeetResultsWindow(std::optional<std::int64_t> meet,
                                                   std::optional<std::int64_t> athlete, QWidget* parent)
    : AthleteMeetSheetWindow(qt(GetLocalString(13150, "Results by Name")), parent) {
    start(meet, athlete, {"RESULT", "ATHLETE"});
}

std::vector<GridColumn> AthleteMeetResultsWindow::valueColumns() {
    return resultColumns(
        ResultRows{.line = [this](int row) -> const ResultLine& { return rows_[static_cast<std::size_t>(row)].line; },
                   .event = [this](int row) -> const MeetEvent& { return eventAt(row); },
                   .store =
                       [this](int row, const std::function<bool(const ResultTarget&)>& store) {
                           Row& shown = rows_[static_cast<std::size_t>(row)];
                           if (!storing([&] { return store(shown.line.target(shown.event)); })) return false;
                           shown.line = reloadResultLine(session().db(), shown.event, shown.line.who, shown.line.round);
                           return true;
                       },
                   .setRound =
                       [this](int row, const std::string& round) {
                           rows_[static_cast<std::size_t>(row)].line.round = round;
                           return true;
                       }},
        true);
}

void AthleteMeetResultsWindow::loadRows(const Competitor& athlete, const std::vector<MeetEvent>& events) {
    Database& db = session().db();
    for (const auto& ev : events) {
        bool any = false;
        for (const char* round : {"F", "P"}) {
            auto line = reloadResultLine(db, ev, athlete, round);
            if (!line.result) continue;
            rows_.push_back({ev, std::move(line)});
            any = true;
        }
        if (!any) rows_.push_back({ev, {athlete, "F", std::nullopt}});
    }
}

}  // namespace sk::gui
