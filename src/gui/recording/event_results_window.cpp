#include "gui/recording/event_results_window.h"

#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/domain/marks.h"
#include "core/domain/wind.h"
#include "core/i18n/local_string.h"
#include "gui/recording/relay_legs_dialog.h"
#include "gui/recording/result_cells.h"
#include "gui/recording/score_from_marks.h"
#include "gui/recording/splits_window.h"
#include "gui/text.h"
#include "gui/window_host.h"

namespace sk::gui {

EventResultsWindow::EventResultsWindow(std::int64_t meet, std::optional<std::int64_t> meetEvent, QWidget* parent)
    : EventSheetWindow(meet, EventSide::Results, parent) {
    const auto facts = loadMeetFacts(session().db(), meet);
    setWindowTitle(qt(GetLocalString(13020, "Results by Event: ")) + qt(facts ? facts->name : std::string()));
    grid()->addRowCommand([](int) { return qt(GetLocalString(13026, "Splits...")); },
                          [this](int row) { return line(row).result.has_value(); }, [this](int row) { openSplits(row); });
    grid()->addRowCommand([](int) { return qt(GetLocalString(13027, "Relay Legs...")); },
                          [this](int) { return event_.isRelay(); }, [this](int row) { editRelayLegs(row); });
    grid()->addRowCommand([](int) { return qt(GetLocalString(13028, "Go to the combined event")); },
                          [this](int) { return event_.isSubEvent(); },
                          [this](int row) { goToEvent(event_.multiEventId, line(row).who.key); });
    grid()->addRowCommand([](int) { return qt(GetLocalString(14511, "Score from Marks")); },
                          [this](int row) { return isCombinedTotal() && line(row).result.has_value(); },
                          [this](int row) { scoreFromMarks(row); });
    for (std::size_t i = 0; i < kMaxSubEvents; ++i)
        grid()->addRowCommand([this, i](int) { return qt(GetLocalString(13032, "Go to ")) + qt(subEvents_[i].second); },
                              [this, i](int) { return i < subEvents_.size(); },
                              [this, i](int row) { goToEvent(subEvents_[i].first, line(row).who.key); });
    start(meetEvent, {"RESULT", "RELAY", "ATHLETE", "ENTRY", "TEAM"});
}

void EventResultsWindow::eventShown() {
    subEvents_.clear();
    Database& db = session().db();
    const auto facts = loadMeetFacts(db, meet());
    for (const auto& sub : loadMeetEvents(db, EventSide::Results, meet()))
        if (sub.multiEventId == event_.key && subEvents_.size() < kMaxSubEvents)
            subEvents_.emplace_back(sub.key, describeMeetEvent(sub, facts ? facts->grouping() : AgeGrouping::AgeGroups));
}

std::vector<GridColumn> EventResultsWindow::valueColumns() {
    return resultColumns(
        ResultRows{
            .line = [this](int row) -> const ResultLine& { return line(row); },
            .event = [this](int) -> const MeetEvent& { return event_; },
            .store =
                [this](int row, const std::function<bool(const ResultTarget&)>& store) {
                    ResultLine& shown = line(row);
                    if (!storing([&] { return store(shown.target(event_)); })) return false;
                    shown = reloadResultLine(session().db(), event_, shown.who, shown.round);
                    return true;
                },
            .setRound =
                [this](int row, const std::string& round) {
                    for (int other = 0; other < rowCount(); ++other)
                        if (other != row && line(other).who.key == line(row).who.key && line(other).round == round) {
                            showMessage(GetLocalString(13029, "This competitor already has a line for that round."));
                            return false;
                        }
                    line(row).round = round;
                    return true;
                }},
        takesWindReading(event_.event, static_cast<int>(event_.distance)));
}

void EventResultsWindow::loadRows() { lines_ = loadResultLines(session().db(), event_); }

int EventResultsWindow::addCompetitor(const Competitor& who) {
    // A competitor whose every line holds a result gets a line for the round it lacks.
    bool finalShown = false, prelimShown = false;
    for (int row = 0; row < rowCount(); ++row) {
        if (line(row).who.key != who.key) continue;
        if (!line(row).result) return selectRow(row);
        (line(row).round == "P" ? prelimShown : finalShown) = true;
    }
    if (finalShown && prelimShown) return selectRow(rowOf(who.key));
    lines_.push_back({who, finalShown ? "P" : "F", std::nullopt});
    return rowAppended();
}

bool EventResultsWindow::editRelayLegs(int row) {
    if (row < 0 || !event_.isRelay()) return false;
    RelayLegsDialog dialog(line(row).who.key, event_, this);
    return dialog.exec() == QDialog::Accepted;
}

QWidget* EventResultsWindow::openSplits(int row) {
    if (row < 0 || !line(row).result) return nullptr;
    auto* window = new SplitsWindow(line(row).result->key);
    showWindow(window);
    return window;
}

bool EventResultsWindow::isCombinedTotal() const {
    return !event_.isSubEvent() && markKind(event_.event, static_cast<int>(event_.distance)) == MarkKind::Points;
}

std::optional<int> EventResultsWindow::scoreFromMarks(int row) {
    if (row < 0 || !isCombinedTotal() || !line(row).result) return std::nullopt;
    const std::int64_t total = line(row).result->key;
    return gui::scoreFromMarks([total](bool recompute) -> std::optional<std::vector<CombinedScore>> {
        auto score = scoreCombinedResult(session().db(), total, recompute);
        if (!score) return std::nullopt;
        return std::vector<CombinedScore>{std::move(*score)};
    });
}

void EventResultsWindow::goToEvent(std::int64_t meetEvent, std::int64_t competitor) {
    chooseEvent(meetEvent);
    if (const int row = rowOf(competitor); row >= 0) {
        selectRow(row);
        return;
    }
    if (const auto athlete = loadAthlete(session().db(), competitor)) addCompetitor(*athlete);
}

}  // namespace sk::gui
