// Comparison keys: unit conversion, the hand-timing adjustment and the key of a stored result.

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "core/domain/marks.h"

namespace sk {

namespace {

constexpr int kHighJump = 9, kLongJump = 11, kDiscus = 14, kDecathlon = 23;

TEST(ConvertFieldMark, ComputesExactlyInDecimal) {
    EXPECT_EQ(ConvertFieldMark(-15025, "E", kLongJump), -3816);   // 150.25 * 25.4 = 3816.35 mm
    EXPECT_EQ(ConvertFieldMark(-525, "M", kLongJump), -206890);   // (525 + 0.5) / 2.54 * 1000
    EXPECT_EQ(ConvertFieldMark(-200, "M", kHighJump), -78819);    // (200 + 0.2) / 2.54 * 1000
    EXPECT_EQ(ConvertFieldMark(-525, "M", kDiscus), -207087);     // (525 + 1) / 2.54 * 1000
    EXPECT_EQ(ConvertFieldMark(525, "M", kLongJump), -206890);    // the sign of the mark does not matter
    // Exact halves go to the even neighbour: 63.5 -> 64, 190.5 -> 190.
    EXPECT_EQ(ConvertFieldMark(-250, "E", kLongJump), -64);
    EXPECT_EQ(ConvertFieldMark(-750, "E", kLongJump), -190);
}

TEST(MarkSortKey, IsMinusMillimetresOrThousandthsOfAnInch) {
    EXPECT_EQ(MarkSortKey(-525, "M", "M", kLongJump), -5250);
    EXPECT_EQ(MarkSortKey(-15025, "E", "E", kLongJump), -150250);
    EXPECT_EQ(MarkSortKey(-15025, "E", "M", kLongJump), -3816);
    EXPECT_EQ(MarkSortKey(-525, "M", "E", kLongJump), -206890);
}

// A unit flag is English only when it says "E"; blank and unknown flags are metric everywhere, so
// that a key and the parse that read the mark agree (a blank 5.25 m is not 5.25 inches).
TEST(MarkSortKey, ReadsBlankAndUnknownUnitsAsMetric) {
    struct Case {
        const char* unit;
        std::int32_t toMetric;
    };
    for (const Case& c : {Case{"", -5250}, Case{"m", -5250}, Case{"X", -5250}, Case{" M ", -5250}, Case{"e", -133},
                          Case{" E", -133}}) {
        SCOPED_TRACE(std::string("unit \"") + c.unit + "\"");
        EXPECT_EQ(MarkSortKey(-525, c.unit, "M", kLongJump), c.toMetric);
        EXPECT_EQ(ResultSortKey(-525, "", c.unit, kLongJump, 0, {}), c.toMetric);
    }
    EXPECT_EQ(ConvertFieldMark(-525, "", kLongJump), -206890);
    EXPECT_EQ(MarkSortKey(-525, "", "", kLongJump), -5250);
    EXPECT_EQ(FormatMark(-525, kLongJump, ""), "5.25m");
    EXPECT_EQ(FormatMark(-15025, kLongJump, "e"), "12-06.25");
}

TEST(MarkSortKey, OverflowIsAnErrorForTheCaller) {
    EXPECT_THROW(MarkSortKey(INT_MIN, "M", "M", kLongJump), std::overflow_error);
    EXPECT_THROW(ConvertFieldMark(-10'000'000, "M", kLongJump), std::overflow_error);
    EXPECT_EQ(ConvertFieldMark(INT_MIN, "E", kLongJump), -545460847);
    EXPECT_THROW(ResultSortKey(INT_MAX, "H", "M", 1, 100, {}), std::overflow_error);
}

TEST(HandTiming, StoreAndRecalculationBandsDiffer) {
    const HandTimingAdjustments options{.FATUnder200 = 24, .FATOver200 = 14, .FATOver400 = 7};
    const struct {
        int distance, event;
        std::int32_t stored;
        std::optional<std::int32_t> recalculated;
    } rows[] = {
        {100, 1, 24, 24},  {199, 1, 24, 24},  {200, 1, 24, 14}, {299, 2, 24, 14},  {300, 5, 14, 14},
        {400, 2, 14, 14},  {401, 2, 7, 7},    {10, 3, 7, 7},    {15, 3, 7, 7},     {0, 11, 24, std::nullopt},
        {-1, 1, 24, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("distance " + std::to_string(row.distance) + " event " + std::to_string(row.event));
        EXPECT_EQ(storeTimeAdjustment(row.distance, row.event, options), row.stored);
        EXPECT_EQ(recalculationAdjustment(row.distance, row.event, options), row.recalculated);
    }
}

TEST(ResultSortKey, CoversEveryKind) {
    const HandTimingAdjustments defaults;
    EXPECT_EQ(ResultSortKey(1100, "A", "M", 1, 100, defaults), 1100);
    EXPECT_EQ(ResultSortKey(1100, "H", "M", 1, 100, defaults), 1124);
    EXPECT_EQ(ResultSortKey(4800, "H", "M", 1, 400, defaults), 4814);
    EXPECT_EQ(ResultSortKey(25000, "H", "E", 3, 10, defaults), 25000);
    EXPECT_EQ(ResultSortKey(-525, "", "M", kLongJump, 0, defaults), -5250);
    EXPECT_EQ(ResultSortKey(-15025, "", "E", kLongJump, 0, defaults), -3816);
    EXPECT_EQ(ResultSortKey(-700000, "", "M", kDecathlon, 0, defaults), -700000);
    EXPECT_EQ(ResultSortKey(700000, "", "M", kDecathlon, 0, defaults), -700000);
    EXPECT_EQ(ResultSortKey(-2000, "", "M", 31, 0, defaults), -20000);  // Super Wght is measured

    // Better marks sort first whatever their unit: 5.25 m beats 17-02.50 (5.2451 m).
    EXPECT_LT(ResultSortKey(-525, "", "M", kLongJump, 0, defaults),
              ResultSortKey(-(17 * 1200 + 250), "", "E", kLongJump, 0, defaults));
}

}  // namespace
}  // namespace sk
