#include "core/domain/age.h"

#include <fmt/format.h>

#include "core/i18n/local_string.h"

namespace sk {

using namespace std::chrono;

AgeGrouping ageGroupingFromCode(std::string_view code) {
    if (code == "D" || code == "d") return AgeGrouping::Divisions;
    if (code == "O" || code == "o") return AgeGrouping::Open;
    return AgeGrouping::AgeGroups;
}

int GetAge(std::optional<Date> birth, std::optional<Date> onDate) {
    if (!birth || !onDate || !birth->ok() || !onDate->ok()) return 0;
    int age = static_cast<int>(onDate->year()) - static_cast<int>(birth->year()) - 1;
    if (onDate->month() > birth->month() || (onDate->month() == birth->month() && onDate->day() >= birth->day())) ++age;
    return age;
}

Date yearsBefore(Date date, int count) {
    const Date moved{date.year() - years{count}, date.month(), date.day()};
    if (moved.ok()) return moved;
    return Date{year_month_day_last{moved.year(), month_day_last{moved.month()}}};
}

Date latestBirthAtAge(Date onDate, int age) { return yearsBefore(onDate, age); }

Date earliestBirthAtAge(Date onDate, int age) { return Date{sys_days{yearsBefore(onDate, age + 1)} + days{1}}; }

Date CorrectBirthCentury(Date typed, Date today) {
    return typed.year() > today.year() ? yearsBefore(typed, 100) : typed;
}

std::string AgeRangeText(int loHi, AgeGrouping grouping) {
    if (loHi == 99) {
        switch (grouping) {
            case AgeGrouping::AgeGroups: return GetLocalString(8800, "Senior");
            case AgeGrouping::Divisions: return GetLocalString(8801, "Open");
            case AgeGrouping::Open: return {};
        }
    }
    // An event without an age range has nothing to show.
    if (loHi <= 0) return {};
    const int low = lowAgeOf(loHi), high = highAgeOf(loHi);
    if (high == 99) return fmt::format("{:02}", low) + GetLocalString(8802, "-Ov");
    if (low > 0) return fmt::format("{:02}-{:02}", low, high);
    return std::to_string(high) + GetLocalString(8803, " & Under");
}

std::string AgeRangeName(int low, int high) {
    if (low == 0 && high == 99) return GetLocalString(8801, "Open");
    if (low == 0 && high > 0) return std::to_string(high) + GetLocalString(8804, " and Under");
    if (low > 0 && high == 99) return std::to_string(low) + GetLocalString(8805, " and Over");
    if (low == 0 && high == 0) return {};
    return fmt::format("{} - {}", low, high);
}

}  // namespace sk
