#pragma once
// Age divisions: numbered age brackets, each with its own rule for the date on which age counts.
//
// A division's low age is counted by its low date rule and its high age by its high date rule:
//   "Y" (year of meet): the year of the meet's first day minus the year of birth;
//   "D" (day 1 of meet): GetAge on the meet's first day;
//   "L" (last day of meet): GetAge on the meet's last day.
// A low age of 0 sets no lower limit and a high age of 99 no upper limit. When the table is
// loaded for a meet, each division also gets the range of birth dates it holds, so that
//   DivisionForBirth(birth) == DivisionForAge(agesOf(birth))  for every birth date.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/date.h"

namespace sk {

// The date rule of a division bound ("Date Calc").
enum class DateRule : char { YearOfMeet = 'Y', FirstDay = 'D', LastDay = 'L' };
std::optional<DateRule> dateRuleFromCode(std::string_view code);
// "Year of Meet", "Day 1 of Meet", "Last Day of Meet".
std::string dateRuleLabel(DateRule rule);

// One row of BRACKET.
struct Division {
    int number = 0;        // BRACKET
    std::string name;      // BRACK_NAME
    std::string abbr;      // ABBR, the code stored with meet events
    int lowAge = 0;        // LOW_AGE
    int highAge = 0;       // HIGH_AGE
    std::string lowRule;   // LOW_YRDAT
    std::string highRule;  // HIGH_YRDAT
};

// An athlete's age counted by each of the three date rules.
struct AgesByRule {
    int yearOfMeet = 0;
    int firstDay = 0;
    int lastDay = 0;

    static AgesByRule of(Date birth, Date meetFirstDay, Date meetLastDay);
    // A single age that every rule counts alike (an athlete known only by age).
    static AgesByRule all(int age) { return {age, age, age}; }
    std::optional<int> by(std::string_view ruleCode) const;
};

// The divisions in division-number order, with the birth-date range each holds for one meet.
class DivisionTable {
public:
    struct Row {
        Division division;
        std::optional<Date> earliestBirth;  // none: no lower limit
        std::optional<Date> latestBirth;    // none: no upper limit
        bool holdsNoBirthDate = false;      // a bounded side has no valid date rule
    };

    DivisionTable() = default;
    DivisionTable(std::vector<Division> divisions, Date meetFirstDay, Date meetLastDay);

    const std::vector<Row>& rows() const { return rows_; }
    const Row* find(int number) const;

    // The athlete's age for division `number` (counted by its low date rule); 0 for an unknown
    // division or rule.
    int AgeForDivision(int number, Date birth) const;
    // The first division, in number order, whose age limits hold the age; 0 when none does.
    int DivisionForAge(int age) const;
    int DivisionForAge(const AgesByRule& ages) const;
    // The first division whose birth-date range holds the birth date; 0 when none does.
    int DivisionForBirth(Date birth) const;
    // The abbreviation of division `number`; empty for an unknown number.
    std::string DivisionAbbr(int number) const;
    std::string DivisionName(int number) const;

    AgesByRule agesOf(Date birth) const { return AgesByRule::of(birth, firstDay_, lastDay_); }

private:
    std::vector<Row> rows_;
    Date firstDay_{};
    Date lastDay_{};
};

}  // namespace sk
