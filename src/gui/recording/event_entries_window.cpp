#include "gui/recording/event_entries_window.h"

#include "core/app/options.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/domain/relay_entries.h"
#include "core/i18n/local_string.h"
#include "gui/recording/relay_runners_dialog.h"
#include "gui/text.h"

namespace sk::gui {
EventEntriesWindow::EventEntriesWindow(std::int64_t meet, std::optional<std::int64_t> meetEvent, QWidget* parent)
    : EventSheetWindow(meet, EventSide::Entries, parent) {
    const auto facts = loadMeetFacts(session().db(), meet);
    setWindowTitle(qt(GetLocalString(13131, "Entries by Event: ")) + qt(facts ? facts->name : std::string()));
    grid()->addRowCommand([](int) { return qt(GetLocalString(13132, "Use Best Mark")); },
                          [this](int) { return !event_.isRelay(); }, [this](int row) { useBestMark(row); });
    grid()->addRowCommand([](int) { return qt(GetLocalString(13164, "Relay Runners...")); },
                          [this](int) { return event_.isRelay(); }, [this](int row) { editRelayRunners(row); });
    grid()->addRowCommand([](int) { return qt(GetLocalString(13133, "Build Best Relay")); },
                          [this](int) { return event_.isRelay(); }, [this](int row) { buildBestRelay(row); });
    start(meetEvent, {"ENTRY", "RELAY", "ATHLETE", "RESULT", "TEAM", "MEET"});
}

QColor EventEntriesWindow::overLimitColour() { return QColor(255, 160, 160); }

bool EventEntriesWindow::store(int row, const std::function<bool(const EntryTarget&)>& operation) {
    EntryLine& shown = line(row);
    if (!storing([&] { return operation(shown.target(event_)); })) return false;
    Database& db = session().db();
    shown = reloadEntryLine(db, event_, shown.who);
    // An entry changes the athlete's counts on the athlete's other rows too (a second round).
    for (int other = 0; other < rowCount(); ++other)
        if (other != row && line(other).who.key == shown.who.key) model()->rowChanged(other);
    return true;
}

std::vector<GridColumn> EventEntriesWindow::valueColumns() {
    const auto entry = [this](int row) -> const std::optional<StoredEntry>& { return line(row).entry; };
    const auto counts = [this](int row) { return entryCounts(session().db(), meet(), line(row).who.key); };
    const auto entryNeeded = [entry](int row) {
        if (entry(row)) return true;
        showMessage(GetLocalString(10031, "You must enter the athlete in the event before assigning a heat or lane."));
        return false;
    };
    std::vector<GridColumn> columns;
    columns.push_back({QStringLiteral("seed"), qt(GetLocalString(13134, "Seed")),
                       [this, entry](int row) { return entry(row) ? qt(entrySeedText(*entry(row), event_)) : QString(); },
                       [this](int row, const QString& typed) {
                           return store(row, [&](const EntryTarget& target) {
                               return EnterTypedSeed(session().db(), target, utf8(typed), line(row).who.name).has_value();
                           });
                       }});
    if (!event_.isRelay())
        columns.push_back({QStringLiteral("best"), qt(GetLocalString(13135, "Best")), [this](int row) {
                               return qt(offeredSeed(session().db(), event_, line(row).who.key).text);
                           }});
    for (const bool heat : {true, false})
        columns.push_back(
            {heat ? QStringLiteral("heat") : QStringLiteral("lane"),
             heat ? qt(GetLocalString(13136, "Heat")) : qt(GetLocalString(13137, "Lane")),
             [entry, heat](int row) {
                 const int value = !entry(row) ? 0 : heat ? entry(row)->heat : entry(row)->lane;
                 return value > 0 ? QString::number(value) : QString();
             },
             [this, heat, entryNeeded](int row, const QString& typed) {
                 const auto value = typedWholeNumber(
                     typed, 255, GetLocalString(13130, "Heats and lanes are whole numbers from 0 to 255."));
                 if (!value || !entryNeeded(row)) return false;
                 return store(row, [&](const EntryTarget& target) {
                     return heat ? UpdateEntryHeat(session().db(), target, *value)
                                 : UpdateEntryLane(session().db(), target, *value);
                 });
             }});
    if (event_.isRelay()) return columns;
    columns.push_back({QStringLiteral("running"), qt(GetLocalString(13138, "Run")),
                       [counts](int row) { return QString::number(counts(row).running); }, {},
                       [counts](int row) -> std::optional<QColor> {
                           const auto c = counts(row).exceeded;
                           if (c.running || c.combined) return overLimitColour();
                           return std::nullopt;
                       }});
    columns.push_back({QStringLiteral("field"), qt(GetLocalString(13139, "Field")),
                       [counts](int row) { return QString::number(counts(row).field); }, {},
                       [counts](int row) -> std::optional<QColor> {
                           const auto c = counts(row).exceeded;
                           if (c.field || c.combined) return overLimitColour();
                           return std::nullopt;
                       }});
    return columns;
}

void EventEntriesWindow::loadRows() { lines_ = loadEntryLines(session().db(), event_); }

int EventEntriesWindow::addCompetitor(const Competitor& who) {
    if (const int row = rowOf(who.key); row >= 0) return selectRow(row);
    lines_.push_back({who, std::nullopt});
    return rowAppended();
}

bool EventEntriesWindow::useBestMark(int row) {
    Database& db = session().db();
    const auto offered = offeredSeed(db, event_, line(row).who.key);
    const bool stored = store(row, [&](const EntryTarget& target) {
        return EnterOfferedBest(db, target, offered.text, offered.best, line(row).who.name);
    });
    if (stored) model()->rowChanged(row);
    return stored;
}

bool EventEntriesWindow::editRelayRunners(int row) {
    if (row < 0 || !event_.isRelay()) return false;
    RelayRunnersDialog dialog(line(row).who.key, event_, this);
    return dialog.exec() == QDialog::Accepted;
}

bool EventEntriesWindow::buildBestRelay(int row) {
    Database& db = session().db();
    const auto runners = bestRelayOfTeam(db, event_, line(row).who.team, options().dashDistance);
    if (!runners) return false;
    return storing([&] {
        for (std::size_t leg = 0; leg < runners->size(); ++leg)
            if (!AddRelayRunner(db, line(row).who.key, event_.key, static_cast<int>(leg + 1), (*runners)[leg]))
                return false;
        return true;
    });
}

}  // namespace sk::gui
