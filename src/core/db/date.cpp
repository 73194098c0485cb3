#include "core/db/date.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace sk {
namespace {

bool readNumber(std::string_view text, std::size_t pos, std::size_t width, int& out) {
    if (pos + width > text.size()) return false;
    for (std::size_t i = pos; i < pos + width; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data() + pos, text.data() + pos + width, out);
    return true;
}

}  // namespace

std::string toIsoText(Date date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

std::string toIsoText(const DateTime& dateTime) {
    std::string text = toIsoText(dateTime.date);
    const auto seconds = dateTime.timeOfDay.count();
    if (seconds == 0) return text;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " %02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text + buffer;
}

std::optional<DateTime> parseIsoDateTime(std::string_view text) {
    int year = 0, month = 0, day = 0;
    if (!readNumber(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || text[7] != '-' ||
        !readNumber(text, 5, 2, month) || !readNumber(text, 8, 2, day))
        return std::nullopt;
    const Date date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                    std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return std::nullopt;
    DateTime result{date, std::chrono::seconds{0}};
    if (text.size() == 10) return result;
    int hour = 0, minute = 0, second = 0;
    if ((text[10] != ' ' && text[10] != 'T') || !readNumber(text, 11, 2, hour) || text.size() < 16 ||
        text[13] != ':' || !readNumber(text, 14, 2, minute))
        return std::nullopt;
    if (text.size() > 16) {
        if (text[16] != ':' || !readNumber(text, 17, 2, second)) return std::nullopt;
        // Fractions of a second are accepted and dropped.
        if (text.size() > 19 && text[19] != '.') return std::nullopt;
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    result.timeOfDay = std::chrono::seconds{hour * 3600 + minute * 60 + second};
    return result;
}

std::optional<Date> parseIsoDate(std::string_view text) {
    auto dateTime = parseIsoDateTime(text);
    if (!dateTime) return std::nullopt;
    return dateTime->date;
}

DateTime now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const Date date{std::chrono::year{local.tm_year + 1900}, std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                    std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return {date, std::chrono::seconds{local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec}};
}

Date today() { return now().date; }

}  // namespace sk
