#include "gui/recording/entry_cells.h"

#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "gui/text.h"

namespace sk::gui {

QColor overLimitColour() { return QColor(255, 160, 160); }

std::vector<GridColumn> entryColumns(EntryRows rows, bool counts) {
    const auto entry = [rows](int row) -> const std::optional<StoredEntry>& { return rows.line(row).entry; };
    const auto countsOf = [rows](int row) {
        return entryCounts(session().db(), rows.event(row).meet, rows.line(row).who.key);
    };
    const auto entryNeeded = [entry](int row) {
        if (entry(row)) return true;
        showMessage(GetLocalString(10031, "You must enter the athlete in the event before assigning a heat or lane."));
        return false;
    };
    std::vector<GridColumn> columns;
    columns.push_back({QStringLiteral("seed"), qt(GetLocalString(13134, "Seed")),
                       [rows, entry](int row) {
                           return entry(row) ? qt(entrySeedText(*entry(row), rows.event(row))) : QString();
                       },
                       [rows](int row, const QString& typed) {
                           return rows.store(row, [&](const EntryTarget& target) {
                               return EnterTypedSeed(session().db(), target, utf8(typed), rows.line(row).who.name)
                                   .has_value();
                           });
                       }});
    columns.push_back({QStringLiteral("best"), qt(GetLocalString(13135, "Best")), [rows](int row) {
                           return qt(offeredSeed(session().db(), rows.event(row), rows.line(row).who).text);
                       }});
    for (const bool heat : {true, false})
        columns.push_back(
            {heat ? QStringLiteral("heat") : QStringLiteral("lane"),
             heat ? qt(GetLocalString(13136, "Heat")) : qt(GetLocalString(13137, "Lane")),
             [entry, heat](int row) {
                 const int value = !entry(row) ? 0 : heat ? entry(row)->heat : entry(row)->lane;
                 return value > 0 ? QString::number(value) : QString();
             },
             [rows, heat, entryNeeded](int row, const QString& typed) {
                 const auto value = typedWholeNumber(
                     typed, 255, GetLocalString(13130, "Heats and lanes are whole numbers from 0 to 255."));
                 if (!value || !entryNeeded(row)) return false;
                 return rows.store(row, [&](const EntryTarget& target) {
                     return heat ? UpdateEntryHeat(session().db(), target, *value)
                                 : UpdateEntryLane(session().db(), target, *value);
                 });
             }});
    if (!counts) return columns;
    for (const bool field : {false, true})
        columns.push_back(
            {field ? QStringLiteral("field") : QStringLiteral("running"),
             field ? qt(GetLocalString(13139, "Field")) : qt(GetLocalString(13138, "Run")),
             [countsOf, field](int row) {
                 const auto c = countsOf(row);
                 return QString::number(field ? c.field : c.running);
             },
             {},
             [countsOf, field](int row) -> std::optional<QColor> {
                 const auto over = countsOf(row).exceeded;
                 if ((field ? over.field : over.running) || over.combined) return overLimitColour();
                 return std::nullopt;
             }});
    return columns;
}

bool enterOfferedBest(const EntryRows& rows, int row) {
    Database& db = session().db();
    const EntryLine& line = rows.line(row);
    const auto offered = offeredSeed(db, rows.event(row), line.who);
    const std::string name = line.who.name;
    return rows.store(row, [&](const EntryTarget& target) {
        return EnterOfferedBest(db, target, offered.text, offered.best, name);
    });
}

}  // namespace sk::gui
