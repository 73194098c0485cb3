/*
 * Checks that the age filters build SQL conditions selecting exactly the athletes that GetAge
 * picks when computed in C++. SetUp fills ATHLETE with one athlete every third day from 1996-02-29
 * to 2021-03-01, storing Birth and the Age on 2012-02-29, plus two rows with neither. select
 * appends a condition's SQL to a "WHERE 1 = 1" query and binds its values; expected recomputes the
 * answer from births, relying on keys being numbered 1, 2, 3 in insert order.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/domain/age.h"
#include "core/domain/age_filter.h"
#include "support/temp_home.h"

namespace sk {
namespace {

using namespace std::chrono;

Date d(int y, unsigned m, unsigned dd) { return Date{year{y}, month{m}, day{dd}}; }

class AgeFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = Database::create(home / "filter.mdb");
        db.createTable({"ATHLETE", {autoNumber("Athlete"), date("Birth"), integer("Age")}, {}});
        Transaction tx(db);
        auto insert = db.prepare("INSERT INTO ATHLETE (Birth, Age) VALUES (?, ?)");
        // One athlete born every third day over 25 years, including leap days, and two without a
        // birth date or an age.
        for (sys_days b = sys_days{d(1996, 2, 29)}; b <= sys_days{d(2021, 3, 1)}; b += days{3}) {
            births.push_back(Date{b});
            // Age is stored as of 2012-02-29, the same date the stored-age checks pass to
            // expected.
            insert.bindAll(Date{b}, GetAge(Date{b}, d(2012, 2, 29))).execute();
            // reset lets the prepared statement be bound and run again for the next row.
            insert.reset();
        }
        // The two rows with no birth date get the last two keys, births.size() + 1 and + 2.
        insert.bindAll(Null{}, Null{}).execute();
        insert.reset();
        insert.bindAll(Null{}, Null{}).execute();
        tx.commit();
    }

    std::set<std::int64_t> select(const SqlCondition& where) {
        // "WHERE 1 = 1" lets every condition begin with " AND", and an empty condition selects
        // every row.
        auto st = db.prepare("SELECT Athlete FROM ATHLETE WHERE 1 = 1" + where.sql);
        where.bindTo(st);
        std::set<std::int64_t> keys;
        while (st.step()) keys.insert(st.int64(0));
        return keys;
    }

    std::set<std::int64_t> expected(int low, int high, Date ageUp) {
        std::set<std::int64_t> keys;
        for (std::size_t i = 0; i < births.size(); ++i) {
            const int age = GetAge(births[i], ageUp);
            // 0 as low or 99 as high means no bound; key i + 1 assumes autonumbering from 1 with
            // no gaps.
            if ((low == 0 || age >= low) && (high == 99 || age <= high)) keys.insert(static_cast<std::int64_t>(i) + 1);
        }
        return keys;
    }

    test::TempHome home;
    Database db;
    std::vector<Date> births;
};

TEST_F(AgeFilterTest, BirthRangeSelectsExactlyTheAthletesOfThatAge) {
    const std::pair<int, int> ranges[] = {{11, 12}, {0, 8}, {15, 99}, {10, 10}};
    // Age-up dates around a leap day and the end of a year, where off-by-one-day bounds would
    // show.
    for (Date ageUp : {d(2012, 2, 29), d(2013, 2, 28), d(2013, 3, 1), d(2020, 12, 31)}) {
        for (auto [low, high] : ranges) {
            const auto where = BirthRangeFilter(low, high, ageUp);
            EXPECT_EQ(select(where), expected(low, high, ageUp)) << low << "-" << high << " on " << toIsoText(ageUp);
        }
    }
    // The full 0-99 range gives no condition at all.
    EXPECT_TRUE(BirthRangeFilter(0, 99, d(2012, 1, 1)).empty());
}

TEST_F(AgeFilterTest, StoredAgeAndAthletesWithoutAge) {
    const auto ages = select(AgeRangeFilter(11, 12));
    EXPECT_EQ(ages, expected(11, 12, d(2012, 2, 29)));
    EXPECT_EQ(AgeRangeFilter(11, 12).sql, " AND (Age >= ?) AND (Age <= ?)");

    const std::int64_t everyone = static_cast<std::int64_t>(births.size()) + 2;
    // By default athletes without a birth date appear in the open range only.
    EXPECT_EQ(select(BirthRangeFilter(0, 99, d(2012, 1, 1))).size(), static_cast<std::size_t>(everyone));
    // Counted in every range, or in none.
    auto withUnknown = expected(11, 12, d(2012, 2, 29));
    // The two rows without a birth date are keys everyone - 1 and everyone.
    withUnknown.insert({everyone - 1, everyone});
    EXPECT_EQ(select(BirthRangeFilter(11, 12, d(2012, 2, 29), "Birth", NoAgeRule::EveryRange)), withUnknown);
    // Never leaves out the two rows without a birth date even in the open range, so only the
    // births remain.
    EXPECT_EQ(select(BirthRangeFilter(0, 99, d(2012, 1, 1), "Birth", NoAgeRule::Never)).size(), births.size());
    EXPECT_EQ(select(AgeRangeFilter(11, 12, "Age", NoAgeRule::EveryRange)), withUnknown);

    // The seven inclusive days hold two births at three-day spacing.
    EXPECT_EQ(select(BirthDateFilter(d(2000, 1, 1), d(2000, 1, 7))).size(), 2u);
}

}  // namespace
}  // namespace sk
