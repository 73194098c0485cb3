// Display texts of stored marks and special results.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/domain/marks.h"

namespace sk {
namespace {

// Each row is hundredths of a second, the padding flag and the expected text. Minutes and hours
// appear only once reached, a time under one second starts at the period (50 gives ".50"),
// negative values print their magnitude, and padded rows come out ten characters wide. Worked:
// 3723450 is 10 hours (3600000) plus 20 minutes (120000) plus 3450, which gives "10:20:34.50".
TEST(FormatTime, ShowsOnlyTheFieldsItNeeds) {
    const struct {
        std::int64_t hundredths;
        bool pad;
        const char* text;
    } rows[] = {
        {1052, false, "10.52"},       {1000, false, "10.00"},       {105, false, "1.05"},
        {50, false, ".50"},           {0, false, ".00"},            {6532, false, "1:05.32"},
        {6000, false, "1:00.00"},     {60000, false, "10:00.00"},   {360000, false, "1:00:00.00"},
        {360500, false, "1:00:05.00"}, {3723450, false, "10:20:34.50"}, {36000000, false, "100:00:00.00"},
        {1052, true, "     10.52"},   {372345, true, "1:02:03.45"}, {-525, false, "5.25"},
        {-95, false, ".95"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hundredths);
        EXPECT_EQ(FormatTime(row.hundredths, row.pad), row.text);
    }
}

// Positive marks print as times, and negative ones as measurements or points in the form of the
// event and unit. Worked: -15025 in unit E is 150.25 inches, or 12 feet and 6.25, so it prints
// "12-06.25"; the points total -700050 drops its trailing zero to "7000.5". A zero mark prints the
// event's no-mark text, which is blank for events 19, 22, 29 and 31.
TEST(FormatMark, ChoosesTheFormOfTheEvent) {
    const struct {
        Mark mark;
        int event;
        const char* unit;
        const char* text;
    } rows[] = {
        {1052, 1, "M", "10.52"},       {-525, 11, "M", "5.25m"},    {-95, 9, "M", ".95m"},
        {-15025, 11, "E", "12-06.25"}, {-525, 31, "M", "5.25m"},    {-700000, 23, "M", "7000"},
        {-700000, 23, "E", "7000"},    {-700050, 32, "M", "7000.5"}, {0, 1, "M", "NT"},
        {0, 8, "M", "NT"},             {0, 9, "M", "NH"},           {0, 10, "M", "NH"},
        {0, 11, "M", "ND"},            {0, 18, "M", "ND"},          {0, 19, "M", ""},
        {0, 22, "M", ""},              {0, 23, "M", "NP"},          {0, 28, "M", "NP"},
        {0, 29, "M", ""},              {0, 31, "M", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.mark) + " event " + std::to_string(row.event));
        EXPECT_EQ(FormatMark(row.mark, row.event, row.unit), row.text);
    }
}

// Code 2 depends on the event: FS for a race, FAIL for events 9 and 10, and FOUL for 11 and 23.
// Codes 0 and 6 give empty text. Code 4 is not always the zero-mark text of FormatMark: events 19
// and 22 show NT here, and event 31 shows ND.
TEST(FormatSpecialMark, GivesEachCodeItsText) {
    const struct {
        int code, event, distance;
        const char* text;
    } rows[] = {
        {1, 1, 100, "DQ"},  {2, 1, 100, "FS"},  {2, 9, 0, "FAIL"}, {2, 10, 0, "FAIL"}, {2, 11, 0, "FOUL"},
        {2, 23, 0, "FOUL"}, {3, 11, 0, "SCR"},  {4, 1, 100, "NT"}, {4, 19, 400, "NT"}, {4, 22, 400, "NT"},
        {4, 9, 0, "NH"},    {4, 18, 0, "ND"},   {4, 31, 0, "ND"},  {4, 28, 0, "NP"},   {4, 29, 0, ""},
        {5, 2, 800, "DNF"}, {0, 1, 100, ""},    {6, 1, 100, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("code " + std::to_string(row.code) + " event " + std::to_string(row.event));
        EXPECT_EQ(FormatSpecialMark(row.code, row.event, row.distance), row.text);
    }
}

TEST(FormatMark, OtherForms) {
    EXPECT_EQ(FormatEnglishMark(-15025, false), "12-06.25");
    EXPECT_EQ(FormatEnglishMark(15010, false), "12-06.00");  // fraction shown to the quarter below
    EXPECT_EQ(FormatEnglishMark(-15025, true), "150.25");
    EXPECT_EQ(FormatEnglishMarkShort(-15075), "12-06");
    EXPECT_EQ(FormatMetricMark(-30000), "300.00m");
    EXPECT_EQ(FormatPoints(-700005), "7000.05");
    EXPECT_EQ(FormatPoints(-50), "0.5");
    // A hand time in hundredths rounds up to the next tenth, so 1231 gives 12.4, while 1230 stays
    // at 12.3.
    EXPECT_EQ(FormatHandTenths(1231), "12.4V");
    EXPECT_EQ(FormatHandTenths(1230), "12.3V");
    // The extremes of the integer format without overflow.
    EXPECT_EQ(FormatMetricMark(INT_MIN), "21474836.48m");
    // INT_MAX is 2147483647 hundredths: 5965 hours take 2147400000, which leaves 83647, or 13
    // minutes (78000) and 56.47 seconds.
    EXPECT_EQ(FormatTime(INT_MAX, false), "5965:13:56.47");
}

// Each expected text is the time plus its band value. Distances 100 and 200 both get 24 and 400
// gets 14. The 1500 row and the event 3 row both get 5, so 24530 becomes 24535.
TEST(FormatConvertedTime, AddsTheStoreTimeAdjustment) {
    const HandTimingAdjustments options{.FATUnder200 = 24, .FATOver200 = 14, .FATOver400 = 5};
    EXPECT_EQ(FormatConvertedTime(1100, 100, 1, options), "11.24");
    EXPECT_EQ(FormatConvertedTime(1100, 200, 1, options), "11.24");
    EXPECT_EQ(FormatConvertedTime(4800, 400, 1, options), "48.14");
    EXPECT_EQ(FormatConvertedTime(24530, 1500, 2, options), "4:05.35");
    EXPECT_EQ(FormatConvertedTime(25000, 10, 3, options), "4:10.05");
}

}  // namespace
}  // namespace sk
