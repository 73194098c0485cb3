#include "gui/recording/result_cells.h"

#include "core/app/options.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/domain/marks.h"
#include "core/i18n/local_string.h"
#include "gui/text.h"

namespace sk::gui {

QString resultMarkText(const ResultLine& line, const MeetEvent& event) {
    if (!line.result) return {};
    const auto& r = *line.result;
    const std::string text = r.special != special::None
                                 ? FormatSpecialMark(r.special, event.event, static_cast<int>(event.distance))
                                 : FormatMark(r.score, event.event, r.unit);
    return qt(r.exhibition + text);
}

QColor computedPointsColour() { return QColor(200, 225, 255); }

std::vector<GridColumn> resultColumns(ResultRows rows, bool wind) {
    const auto result = [rows](int row) -> const std::optional<StoredResult>& { return rows.line(row).result; };
    std::vector<GridColumn> columns;
    columns.push_back(
        {QStringLiteral("mark"), qt(GetLocalString(13041, "Mark")),
         [rows](int row) { return resultMarkText(rows.line(row), rows.event(row)); },
         [rows](int row, const QString& typed) {
             if (typed.isEmpty()) return true;  // nothing typed, nothing stored
             const MeetEvent& ev = rows.event(row);
             const auto mark = ParseMark(utf8(typed), ev.event, static_cast<int>(ev.distance), ev.unit);
             if (!mark) return false;
             return rows.store(row, [&](const ResultTarget& target) {
                 Database& db = session().db();
                 return mark->special != special::None ? UpdateResultDQ(db, target, mark->special)
                                                       : UpdateResultScore(db, target, *mark, options().handTiming());
             });
         }});
    columns.push_back({QStringLiteral("round"), qt(GetLocalString(13042, "F/P")),
                       [rows](int row) { return qt(rows.line(row).round); },
                       [rows, result](int row, const QString& typed) {
                           const QString round = typed.toUpper();
                           if (round != QLatin1String("F") && round != QLatin1String("P")) {
                               showMessage(GetLocalString(13043, "Type F for a final or P for a preliminary."));
                               return false;
                           }
                           if (result(row)) {
                               showMessage(GetLocalString(
                                   13044, "The round of a stored result stays: add the athlete again for the other round."));
                               return false;
                           }
                           return rows.setRound(row, utf8(round));
                       }});
    columns.push_back({QStringLiteral("place"), qt(GetLocalString(13045, "Place")),
                       [result](int row) {
                           return result(row) && result(row)->place > 0 ? QString::number(result(row)->place) : QString();
                       },
                       [rows](int row, const QString& typed) {
                           const auto place =
                               typedWholeNumber(typed, 32767, GetLocalString(13040, "Please type a whole number."));
                           return place && rows.store(row, [&](const ResultTarget& target) {
                                      return UpdateResultPlace(session().db(), target, *place);
                                  });
                       }});
    columns.push_back({QStringLiteral("points"), qt(GetLocalString(13046, "Points")),
                       [result](int row) {
                           return result(row) && result(row)->points != 0 ? qt(FormatPoints(result(row)->points))
                                                                          : QString();
                       },
                       [rows](int row, const QString& typed) {
                           const auto points = typed.isEmpty() ? std::optional<Mark>(0) : ParsePoints(utf8(typed));
                           return points && rows.store(row, [&](const ResultTarget& target) {
                                      return UpdateResultPoints(session().db(), target, -*points);
                                  });
                       },
                       [result](int row) -> std::optional<QColor> {
                           if (result(row) && result(row)->pointsComputed && result(row)->points != 0)
                               return computedPointsColour();
                           return std::nullopt;
                       }});
    if (wind)
        columns.push_back({QStringLiteral("wind"), qt(GetLocalString(13047, "Wind")),
                           [result](int row) { return result(row) ? qt(result(row)->wind) : QString(); },
                           [rows](int row, const QString& typed) {
                               return rows.store(row, [&](const ResultTarget& target) {
                                   return UpdateResultWind(session().db(), target, utf8(typed)).has_value();
                               });
                           }});
    columns.push_back(
        {QStringLiteral("exhibition"), qt(GetLocalString(13048, "Ex")),
         [result](int row) { return result(row) ? qt(result(row)->exhibition) : QString(); },
         [rows, result](int row, const QString& typed) {
             const QString flag = typed.toUpper();
             if (!flag.isEmpty() && flag != QLatin1String("X")) {
                 showMessage(GetLocalString(13049, "Type X for an exhibition, or clear the cell."));
                 return false;
             }
             if (!result(row)) {
                 showMessage(GetLocalString(13050, "You must enter a result before marking it as an exhibition."));
                 return false;
             }
             const StoredResult stored = *result(row);
             ParsedMark mark{.mark = stored.score, .unit = stored.unit, .timing = stored.timing,
                             .exhibition = utf8(flag), .special = stored.special, .text = {}};
             return rows.store(row, [&](const ResultTarget& target) {
                 return UpdateResultScore(session().db(), target, mark, options().handTiming());
             });
         }});
    return columns;
}

}  // namespace sk::gui
