#include "core/i18n/date_order.h"

#include "core/i18n/local_string.h"

namespace sk {

DateStyle dateStyle(int localeId) {
    switch (localeId) {
        case 1031: return {DateOrder::DayMonthYear, '.'};
        case 1034:
        case 3084: return {DateOrder::DayMonthYear, '/'};
        default: return {DateOrder::MonthDayYear, '/'};
    }
}

DateStyle currentDateStyle() { return dateStyle(CurrentLanguage()); }

}  // namespace sk
