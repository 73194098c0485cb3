#pragma once
// Dates as messages show them, with the month's short name in the interface language.

#include <string>

#include "core/db/date.h"

namespace sk {

// "Jan" to "Dec".
std::string shortMonthName(std::chrono::month month);

// "May 18, 2024".
std::string monthDayYearText(Date date);

// "18-May-24".
std::string mediumDateText(Date date);

// "05/18/2024": month, day and year, as the system's messages about meets write a date.
std::string slashDateText(Date date);

}  // namespace sk
