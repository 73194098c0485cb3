#include "core/util/date_text.h"

#include <cstdio>

#include "core/i18n/local_string.h"

namespace sk {

std::string shortMonthName(std::chrono::month month) {
    switch (static_cast<unsigned>(month)) {
    case 1: return GetLocalString(9700, "Jan");
    case 2: return GetLocalString(9701, "Feb");
    case 3: return GetLocalString(9702, "Mar");
    case 4: return GetLocalString(9703, "Apr");
    case 5: return GetLocalString(9704, "May");
    case 6: return GetLocalString(9705, "Jun");
    case 7: return GetLocalString(9706, "Jul");
    case 8: return GetLocalString(9707, "Aug");
    case 9: return GetLocalString(9708, "Sep");
    case 10: return GetLocalString(9709, "Oct");
    case 11: return GetLocalString(9710, "Nov");
    case 12: return GetLocalString(9711, "Dec");
    }
    return {};
}

std::string monthDayYearText(Date date) {
    char digits[24];
    std::snprintf(digits, sizeof digits, " %02u, %04d", static_cast<unsigned>(date.day()),
                  static_cast<int>(date.year()));
    return shortMonthName(date.month()) + digits;
}

std::string mediumDateText(Date date) {
    char day[8], year[8];
    std::snprintf(day, sizeof day, "%02u-", static_cast<unsigned>(date.day()));
    std::snprintf(year, sizeof year, "-%02d", static_cast<int>(date.year()) % 100);
    return day + shortMonthName(date.month()) + year;
}

std::string slashDateText(Date date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}

}  // namespace sk
