#include "gui/widgets/date_text.h"

#include <QRegularExpression>

#include "core/i18n/date_order.h"
#include "core/i18n/local_string.h"
#include "gui/text.h"

namespace sk::gui {
namespace {

std::optional<Date> validDate(int year, int month, int day) {
    const Date date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                    std::chrono::day{static_cast<unsigned>(day)}};
    if (month < 1 || month > 12 || day < 1 || !date.ok()) return std::nullopt;
    return date;
}

QString twoDigits(unsigned value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

QString dateText(const std::optional<Date>& date) {
    if (!date) return {};
    const auto style = currentDateStyle();
    const QString month = twoDigits(static_cast<unsigned>(date->month()));
    const QString day = twoDigits(static_cast<unsigned>(date->day()));
    const QString year = QStringLiteral("%1").arg(static_cast<int>(date->year()), 4, 10, QLatin1Char('0'));
    const QChar separator = QLatin1Char(style.separator);
    return style.order == DateOrder::DayMonthYear ? day + separator + month + separator + year
                                                  : month + separator + day + separator + year;
}

std::optional<Date> readDate(const QString& text) {
    static const QRegularExpression iso(QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})\s*$)"));
    static const QRegularExpression local(QStringLiteral(R"(^\s*(\d{1,2})[/.-](\d{1,2})[/.-](\d{2}|\d{4})\s*$)"));
    if (const auto m = iso.match(text); m.hasMatch())
        return validDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (const auto m = local.match(text); m.hasMatch()) {
        int year = m.captured(3).toInt();
        if (m.captured(3).size() == 2) year += 2000;
        const bool dayFirst = currentDateStyle().order == DateOrder::DayMonthYear;
        const int first = m.captured(1).toInt();
        const int second = m.captured(2).toInt();
        return dayFirst ? validDate(year, second, first) : validDate(year, first, second);
    }
    return std::nullopt;
}

QString datePlaceholder() { return qt(GetLocalString(15400, "mm/dd/yyyy")); }

}  // namespace sk::gui
