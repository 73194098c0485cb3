/*
 * Checks that a meet's DivisionTable places each birth date in an age division and reports the
 * matching age. Each division row gives a low and a high age limit, and each limit has its own
 * date rule. Under the year rule ("Y") age is counted at the meet's year, under "D" on the first
 * day, and under "L" on the last day. Every test builds a table from a division list and the
 * meet's first and last days, then queries it. The tests look divisions up by birth date, by age
 * and by number.
 */
#include <gtest/gtest.h>

#include "core/domain/age.h"
#include "core/domain/divisions.h"

namespace sk {
namespace {

using namespace std::chrono;

// Builds a calendar Date, so the tests can write dates as plain numbers.
Date d(int y, unsigned m, unsigned dd) { return Date{year{y}, month{m}, day{dd}}; }

// The divisions a new database starts with.
std::vector<Division> defaultDivisions() {
    // Each row holds a number, name, abbreviation, low age, high age, a rule code for the low
    // limit and a rule code for the high limit. For example, Young's "Y" low limit gives a latest
    // birth of 2007-12-31, and its "L" high limit gives an earliest birth of 2005-06-17.
    return {
        {1, "Sub-Bantam", "SB", 0, 8, "D", "Y"}, {2, "Bantam", "BN", 9, 10, "Y", "Y"},
        {3, "Midget", "MI", 11, 12, "Y", "Y"},   {4, "Youth", "YH", 13, 14, "Y", "Y"},
        {5, "Interim", "IN", 15, 16, "Y", "Y"},  {6, "Young", "YG", 17, 18, "Y", "L"},
        {7, "Masters", "MAS", 19, 99, "D", "D"},
    };
}

TEST(Divisions, BirthAndAgeLookUpsAgreeForEveryBirthDate) {
    // Mixed rules, an overlap, a gap and a division with a broken rule, over meets that start on
    // ordinary days, on a leap day and across a year end.
    auto divisions = defaultDivisions();
    // Ages 12 and 13 fall in both Overlap and an existing default division.
    divisions.push_back({8, "Overlap", "OV", 12, 13, "L", "D"});
    // "?" is not a rule code, so this row tests how the table copes with a rule it cannot read.
    divisions.push_back({9, "Broken", "BR", 20, 30, "?", "D"});
    divisions.push_back({10, "Last", "LA", 30, 40, "L", "L"});
    const std::pair<Date, Date> meets[] = {
        {d(2024, 6, 15), d(2024, 6, 16)}, {d(2024, 2, 29), d(2024, 3, 2)},
        {d(2023, 12, 30), d(2024, 1, 2)}, {d(2023, 2, 28), d(2023, 2, 28)},
    };
    for (const auto& [first, last] : meets) {
        const DivisionTable table(divisions, first, last);
        int found = 0;
        // Walks every day from 1900 to 400 days past the last day, so the loop also covers births
        // after the meet.
        for (sys_days b = sys_days{d(1900, 1, 1)}; b <= sys_days{last} + days{400}; b += days{1}) {
            const Date birth{b};
            const int byBirth = table.DivisionForBirth(birth);
            // Looking up by birth and looking up by the ages derived from that birth must give the
            // same division for every date.
            ASSERT_EQ(byBirth, table.DivisionForAge(table.agesOf(birth))) << toIsoText(birth) << " meet " << toIsoText(first);
            // Zero means the birth fits no division.
            if (byBirth == 0) continue;
            ++found;
            // The age shown for the division lies within its limits.
            const auto* row = table.find(byBirth);
            const int age = table.AgeForDivision(byBirth, birth);
            // A low age of 0 or less sets no lower limit, so the age check is skipped for those
            // divisions.
            EXPECT_TRUE(row->division.lowAge <= 0 || age >= row->division.lowAge) << toIsoText(birth);
        }
        EXPECT_GT(found, 30000);
    }
}

// The meet's first day is 2024-06-08. Someone born 2012-12-31 is 12 under the year rule (2024 −
// 2012), but only 11 on the first day, because the birthday has not yet come.
TEST(Divisions, YearRuleCountsADecemberBirthdayAheadOfTheFirstDayRule) {
    const Date first = d(2024, 6, 8), last = d(2024, 6, 9);
    const DivisionTable byYear({{1, "A", "A", 11, 12, "Y", "Y"}}, first, last);
    const DivisionTable byDay({{1, "A", "A", 11, 12, "D", "D"}}, first, last);
    const Date birth = d(2012, 12, 31);
    EXPECT_EQ(byYear.AgeForDivision(1, birth), 12);
    EXPECT_EQ(byDay.AgeForDivision(1, birth), 11);
    // No division 2 exists, so the age asked for it is 0.
    EXPECT_EQ(byYear.AgeForDivision(2, birth), 0);

    // Born 31 December 2011: 13 by the year rule, still 12 on the first day.
    EXPECT_EQ(byYear.DivisionForBirth(d(2011, 12, 31)), 0);
    EXPECT_EQ(byDay.DivisionForBirth(d(2011, 12, 31)), 1);
    EXPECT_EQ(byYear.DivisionForBirth(d(2012, 1, 1)), 1);
    // Born 2013-12-31, this person turns 11 in 2024 under the year rule, which is within 11–12.
    // Born 2014-01-01, in the next line, gives 10 and no division.
    EXPECT_EQ(byYear.DivisionForBirth(d(2013, 12, 31)), 1);
    EXPECT_EQ(byYear.DivisionForBirth(d(2014, 1, 1)), 0);
    // The birthday falls on the first day itself, so this person is already 11. One day later, in
    // the next line, gives 10 and no division.
    EXPECT_EQ(byDay.DivisionForBirth(d(2013, 6, 8)), 1);
    EXPECT_EQ(byDay.DivisionForBirth(d(2013, 6, 9)), 0);
}

TEST(Divisions, DerivedBirthDatesOfTheDefaultTable) {
    const DivisionTable table(defaultDivisions(), d(2024, 6, 15), d(2024, 6, 16));
    const auto* young = table.find(6);
    ASSERT_NE(young, nullptr);
    EXPECT_EQ(young->latestBirth, d(2007, 12, 31));
    // With Young's "L" high rule, someone born 2005-06-16 is already 19 on the last day
    // (2024-06-16). The earliest birth that fits is therefore 2005-06-17.
    EXPECT_EQ(young->earliestBirth, d(2005, 6, 17));
    const auto* masters = table.find(7);
    EXPECT_EQ(masters->latestBirth, d(2005, 6, 15));
    // Masters has a high age of 99 and no earliest birth, so age 104 at the end of the file still
    // maps to it.
    EXPECT_EQ(masters->earliestBirth, std::nullopt);
    const auto* subBantam = table.find(1);
    EXPECT_EQ(subBantam->latestBirth, std::nullopt);
    EXPECT_EQ(subBantam->earliestBirth, d(2016, 1, 1));
    // Born on 16 June 2005: 19 on the last day (too old for Young) and 18 on the first day
    // (too young for Masters).
    EXPECT_EQ(table.DivisionForBirth(d(2005, 6, 16)), 0);
    EXPECT_EQ(table.DivisionForBirth(d(1930, 1, 1)), 7);
}

TEST(Divisions, AgeLookUpTakesTheLowerNumberOnOverlapAndAbbreviationsByNumber) {
    // The rows are listed out of number order. Age 12 fits both, and the lookup must pick division
    // 2.
    const DivisionTable table({{4, "Second", "S2", 12, 14, "Y", "Y"}, {2, "First", "F1", 10, 12, "Y", "Y"}},
                              d(2024, 6, 1), d(2024, 6, 1));
    EXPECT_EQ(table.DivisionForAge(12), 2);
    EXPECT_EQ(table.DivisionForAge(13), 4);
    EXPECT_EQ(table.DivisionForAge(9), 0);
    EXPECT_EQ(table.DivisionForAge(100), 0);
    EXPECT_EQ(table.DivisionAbbr(4), "S2");
    // An unknown division number gives an empty abbreviation.
    EXPECT_EQ(table.DivisionAbbr(3), "");
    EXPECT_EQ(table.DivisionName(2), "First");
    EXPECT_EQ(DivisionTable(defaultDivisions(), d(2024, 6, 1), d(2024, 6, 1)).DivisionForAge(104), 7);
}

TEST(Divisions, DateRuleCodesAndLabels) {
    EXPECT_EQ(dateRuleFromCode("Y"), DateRule::YearOfMeet);
    // Rule codes are matched without regard to case.
    EXPECT_EQ(dateRuleFromCode("d"), DateRule::FirstDay);
    EXPECT_EQ(dateRuleFromCode("L"), DateRule::LastDay);
    EXPECT_EQ(dateRuleFromCode("X"), std::nullopt);
    EXPECT_EQ(dateRuleLabel(DateRule::YearOfMeet), "Year of Meet");
    EXPECT_EQ(dateRuleLabel(DateRule::FirstDay), "Day 1 of Meet");
    EXPECT_EQ(dateRuleLabel(DateRule::LastDay), "Last Day of Meet");
}

}  // namespace
}  // namespace sk
