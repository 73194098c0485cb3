#pragma once
// Calendar dates and date-times as the database stores them: ISO-8601 text ("2024-05-18" and
// "2024-05-18 14:30:00").

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

using Date = std::chrono::year_month_day;

struct DateTime {
    Date date;
    std::chrono::seconds timeOfDay{0};

    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend auto operator<=>(const DateTime& a, const DateTime& b) {
        if (auto c = std::chrono::sys_days{a.date} <=> std::chrono::sys_days{b.date}; c != 0) return c;
        return a.timeOfDay <=> b.timeOfDay;
    }
};

// "YYYY-MM-DD".
std::string toIsoText(Date date);
// "YYYY-MM-DD HH:MM:SS", or just the date when the time of day is midnight.
std::string toIsoText(const DateTime& dateTime);

// Reads "YYYY-MM-DD" with an optional " HH:MM[:SS]" or "THH:MM[:SS]" part. Returns nothing for
// text that is not a valid date.
std::optional<DateTime> parseIsoDateTime(std::string_view text);
std::optional<Date> parseIsoDate(std::string_view text);

// The current local date and time.
DateTime now();
Date today();

}  // namespace sk
