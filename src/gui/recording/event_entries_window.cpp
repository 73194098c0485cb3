#include "gui/recording/event_entries_window.h"

#include "core/app/options.h"
#include "core/app/session.h"
#include "core/domain/relay_entries.h"
#include "core/i18n/local_string.h"
#include "gui/recording/relay_runners_dialog.h"
#include "gui/text.h"

namespace sk::gui {
EventEntriesWindow::EventEntriesWindow(std::int64_t meet, std::optional<std::int64_t> meetEvent, QWidget* parent)
    : EventSheetWindow(meet, EventSide::Entries, parent) {
    const auto facts = loadMeetFacts(session().db(), meet);
    setWindowTitle(qt(GetLocalString(13131, "Entries by Event: ")) + qt(facts ? facts->name : std::string()));
    grid()->addRowCommand([](int) { return qt(GetLocalString(13132, "Use Best Mark")); }, [](int) { return true; },
                          [this](int row) { useBestMark(row); });
    grid()->addRowCommand([](int) { return qt(GetLocalString(13164, "Relay Runners...")); },
                          [this](int) { return event_.isRelay(); }, [this](int row) { editRelayRunners(row); });
    grid()->addRowCommand([](int) { return qt(GetLocalString(13133, "Build Best Relay")); },
                          [this](int) { return event_.isRelay(); }, [this](int row) { buildBestRelay(row); });
    start(meetEvent, {"ENTRY", "RELAY", "ATHLETE", "RESULT", "TEAM", "MEET"});
}

EntryRows EventEntriesWindow::rows() {
    return {.line = [this](int row) -> const EntryLine& { return line(row); },
            .event = [this](int) -> const MeetEvent& { return event_; },
            .store = [this](int row, const std::function<bool(const EntryTarget&)>& operation) {
                EntryLine& shown = line(row);
                if (!storing([&] { return operation(shown.target(event_)); })) return false;
                shown = reloadEntryLine(session().db(), event_, shown.who);
                // An entry changes the athlete's counts on the athlete's other rows too (a second round).
                for (int other = 0; other < rowCount(); ++other)
                    if (line(other).who.key == shown.who.key) model()->rowChanged(other);
                return true;
            }};
}

std::vector<GridColumn> EventEntriesWindow::valueColumns() { return entryColumns(rows(), !event_.isRelay()); }

void EventEntriesWindow::loadRows() { lines_ = loadEntryLines(session().db(), event_); }

int EventEntriesWindow::addCompetitor(const Competitor& who) {
    if (const int row = rowOf(who.key); row >= 0) return selectRow(row);
    lines_.push_back({who, std::nullopt});
    return rowAppended();
}

bool EventEntriesWindow::useBestMark(int row) { return enterOfferedBest(rows(), row); }

bool EventEntriesWindow::editRelayRunners(int row) {
    if (row < 0 || !event_.isRelay()) return false;
    RelayRunnersDialog dialog(line(row).who.key, event_, this);
    return dialog.exec() == QDialog::Accepted;
}

bool EventEntriesWindow::buildBestRelay(int row) {
    Database& db = session().db();
    const auto runners = bestRelayOfTeam(db, event_, line(row).who.team, options().dashDistance);
    return runners && storing([&] { return PutRelayRunnersOnLegs(db, line(row).who.key, event_.key, *runners); });
}

}  // namespace sk::gui
