/*
 * Tests the date arithmetic behind ages: whole-year counting, moving a date back whole years, and
 * the birth-date bounds for an age on a given day, each checked around leap days. The bounds are
 * checked exhaustively by walking every birth day in the two years before a date and comparing
 * them with GetAge itself. Other checks cover pulling a typed birth date out of the future, the
 * short and long texts for an age range, and the codes that choose an age grouping.
 */
#include <gtest/gtest.h>

#include "core/domain/age.h"

namespace sk {
namespace {

using namespace std::chrono;

Date d(int y, unsigned m, unsigned dd) { return Date{year{y}, month{m}, day{dd}}; }

// A leap-day birthday counts as reached on March 1 in a common year: born 2000-02-29, still 9 on
// 2010-02-28 and 10 on 2010-03-01.
TEST(GetAge, CountsWholeYearsWithTheBirthdayReachedOnTheDayItself) {
    struct Case {
        Date birth, on;
        int age;
    };
    const Case cases[] = {
        {d(2000, 6, 15), d(2010, 6, 14), 9},
        {d(2000, 6, 15), d(2010, 6, 15), 10},
        {d(2000, 6, 15), d(2010, 5, 31), 9},
        {d(2000, 6, 15), d(2010, 7, 1), 10},
        {d(2000, 2, 29), d(2010, 2, 28), 9},
        {d(2000, 2, 29), d(2010, 3, 1), 10},
        {d(2000, 2, 29), d(2012, 2, 29), 12},
        {d(2000, 12, 31), d(2001, 1, 1), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GetAge(c.birth, c.on), c.age) << toIsoText(c.birth) << " on " << toIsoText(c.on);
    // A missing date on either side gives 0.
    EXPECT_EQ(GetAge(std::nullopt, d(2010, 1, 1)), 0);
    EXPECT_EQ(GetAge(d(2000, 1, 1), std::nullopt), 0);
}

TEST(AgeDates, MovingBackYearsKeepsTheDayOrFallsToTheEndOfFebruary) {
    // 2002 has no February 29, so the date falls to February 28.
    EXPECT_EQ(yearsBefore(d(2012, 2, 29), 10), d(2002, 2, 28));
    EXPECT_EQ(yearsBefore(d(2012, 2, 29), 4), d(2008, 2, 29));
    EXPECT_EQ(yearsBefore(d(2010, 6, 15), 10), d(2000, 6, 15));
    // To be at most 9 on 2012-02-29 one must be born after 2002-02-28, so the earliest birth is
    // 2002-03-01.
    EXPECT_EQ(earliestBirthAtAge(d(2012, 2, 29), 9), d(2002, 3, 1));

    // The two bounds are exact for every birth date around a leap day and an ordinary day.
    for (Date on : {d(2012, 2, 29), d(2011, 2, 28), d(2012, 3, 1), d(2010, 6, 15)}) {
        for (int age : {0, 1, 9, 12, 40}) {
            // Starting age + 2 years back puts both bounds inside the walked range.
            for (sys_days b = sys_days{yearsBefore(on, age + 2)}; b <= sys_days{on}; b += days{1}) {
                const Date birth{b};
                EXPECT_EQ(GetAge(birth, on) >= age, b <= sys_days{latestBirthAtAge(on, age)}) << toIsoText(birth);
                EXPECT_EQ(GetAge(birth, on) <= age, b >= sys_days{earliestBirthAtAge(on, age)}) << toIsoText(birth);
            }
        }
    }
}

TEST(AgeDates, TypedBirthDatesInTheFutureMoveBackACentury) {
    // Only a birth year after today's year moves back 100 years: 2024-12-31 stays although it is
    // later than 2024-03-01.
    EXPECT_EQ(CorrectBirthCentury(d(2031, 5, 2), d(2024, 3, 1)), d(1931, 5, 2));
    EXPECT_EQ(CorrectBirthCentury(d(2024, 12, 31), d(2024, 3, 1)), d(2024, 12, 31));
    EXPECT_EQ(CorrectBirthCentury(d(2010, 1, 1), d(2024, 3, 1)), d(2010, 1, 1));
}

TEST(AgeRangeTexts, ShortAndLongForms) {
    struct Case {
        int loHi;
        AgeGrouping grouping;
        const char* text;
    };
    // loHi packs low * 100 + high: 1012 is 10-12, 12 is 0 to 12, giving "12 & Under", 912 pads to
    // "09-12", and 99 is 0 to 99, whose text depends on the grouping.
    const Case shortTexts[] = {
        {1012, AgeGrouping::AgeGroups, "10-12"}, {12, AgeGrouping::AgeGroups, "12 & Under"},
        {1599, AgeGrouping::AgeGroups, "15-Ov"}, {912, AgeGrouping::AgeGroups, "09-12"},
        {99, AgeGrouping::AgeGroups, "Senior"},  {99, AgeGrouping::Divisions, "Open"},
        {99, AgeGrouping::Open, ""},             {0, AgeGrouping::AgeGroups, ""},
    };
    for (const auto& c : shortTexts) EXPECT_EQ(AgeRangeText(c.loHi, c.grouping), c.text) << c.loHi;

    EXPECT_EQ(AgeRangeName(0, 99), "Open");
    EXPECT_EQ(AgeRangeName(0, 10), "10 and Under");
    EXPECT_EQ(AgeRangeName(17, 99), "17 and Over");
    EXPECT_EQ(AgeRangeName(11, 12), "11 - 12");
    // A 0-0 range has no name.
    EXPECT_EQ(AgeRangeName(0, 0), "");
}

TEST(AgeRangeTexts, GroupingCodes) {
    EXPECT_EQ(ageGroupingFromCode("D"), AgeGrouping::Divisions);
    EXPECT_EQ(ageGroupingFromCode("O"), AgeGrouping::Open);
    EXPECT_EQ(ageGroupingFromCode("A"), AgeGrouping::AgeGroups);
    // An empty code falls back to AgeGroups.
    EXPECT_EQ(ageGroupingFromCode(""), AgeGrouping::AgeGroups);
}

}  // namespace
}  // namespace sk
