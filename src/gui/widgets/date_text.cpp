#include "gui/widgets/date_text.h"

#include <QRegularExpression>

namespace sk::gui {
namespace {

std::optional<Date> validDate(int year, int month, int day) {
    const Date date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                    std::chrono::day{static_cast<unsigned>(day)}};
    if (month < 1 || month > 12 || day < 1 || !date.ok()) return std::nullopt;
    return date;
}

}  // namespace

QString dateText(const std::optional<Date>& date) {
    if (!date) return {};
    return QStringLiteral("%1/%2/%3")
        .arg(static_cast<unsigned>(date->month()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(date->day()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<int>(date->year()), 4, 10, QLatin1Char('0'));
}

std::optional<Date> readDate(const QString& text) {
    static const QRegularExpression iso(QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})\s*$)"));
    static const QRegularExpression us(QStringLiteral(R"(^\s*(\d{1,2})[/.-](\d{1,2})[/.-](\d{2}|\d{4})\s*$)"));
    if (const auto m = iso.match(text); m.hasMatch())
        return validDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (const auto m = us.match(text); m.hasMatch()) {
        int year = m.captured(3).toInt();
        if (m.captured(3).size() == 2) year += 2000;
        return validDate(year, m.captured(1).toInt(), m.captured(2).toInt());
    }
    return std::nullopt;
}

}  // namespace sk::gui
