#pragma once
// The order in which the interface language writes a date: month/day/year in the United States
// ("12/24/2010"), day.month.year in German ("24.12.2010"), day/month/year in Spanish and French
// ("24/12/2010"). Only what a person reads and types follows it: stored dates and interchange
// files keep their own fixed forms.

namespace sk {

enum class DateOrder { MonthDayYear, DayMonthYear };

struct DateStyle {
    DateOrder order;
    char separator;
};

DateStyle dateStyle(int localeId);

// The style of the current interface language.
DateStyle currentDateStyle();

}  // namespace sk
