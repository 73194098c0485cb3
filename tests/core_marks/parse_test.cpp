// Reading typed marks: every row gives the text typed and the event it is typed for, and either
// what is read or the message that refuses it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/domain/marks.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

// Event codes named for the rows below; every field and points event is given with a distance of
// 0.
constexpr int kDash = 1, kRun = 2, kHighJump = 9, kLongJump = 11, kShotPut = 13, kRelay = 19, kDecathlon = 23;

// The expected ParsedMark fields. Times are stored as positive hundredths, measurements and points
// as negative values, and special results as 0 with a nonzero special code. Timing is "A" or "H"
// only for times, and exhibition holds "X" when the typed text began with it.
struct Read {
    Mark mark;
    const char* unit;
    const char* timing;
    int special;
    const char* exhibition;
    const char* text;
};

struct Row {
    const char* typed;
    int event;
    int distance;
    const char* unit;
    std::optional<Read> read;  // empty: refused
    const char* message;       // the refusal's message; empty for a silent refusal
};

// Accepted rows expect the UI to have shown nothing, so their message is empty.
Row accepted(const char* typed, int event, int distance, const char* unit, Read read) {
    return {typed, event, distance, unit, read, ""};
}
Row refused(const char* typed, int event, int distance, const char* unit, const char* message) {
    return {typed, event, distance, unit, std::nullopt, message};
}

// Worked cases. "10.51h" is a hand time raised to the next tenth, so it is stored as 1060 and
// shown as "10.6h". "1:05" keeps its digits as 105 because no period is typed. "984-03" is 11811
// inches, or 299.9994 m, and is accepted, while "984-03.25" is 300.006 m and is refused. "12-06.3"
// drops to the quarter below, 12-06.25.
const std::vector<Row> kResultRows = {
    // Times: the last two digits are hundredths unless a period says otherwise.
    accepted("10.5", kDash, 100, "M", {1050, "M", "A", 0, "", "10.50"}),
    accepted("10.5h", kDash, 100, "M", {1050, "M", "H", 0, "", "10.5h"}),
    accepted("10.51h", kDash, 100, "M", {1060, "M", "H", 0, "", "10.6h"}),
    accepted("12.31H", kDash, 100, "M", {1240, "M", "H", 0, "", "12.4h"}),
    accepted("1052", kDash, 100, "M", {1052, "M", "A", 0, "", "10.52"}),
    accepted("10532", kRun, 400, "M", {6532, "M", "A", 0, "", "1:05.32"}),
    accepted("1:05", kDash, 100, "M", {105, "M", "A", 0, "", "1.05"}),
    accepted("4:05.3", kRun, 1500, "M", {24530, "M", "A", 0, "", "4:05.30"}),
    accepted(" 10.523 ", kDash, 100, "E", {1052, "E", "A", 0, "", "10.52"}),
    accepted("2:15:07.1", kRun, 42195, "M", {810710, "M", "A", 0, "", "2:15:07.10"}),
    accepted("1:00:05.00", kRun, 42195, "M", {360500, "M", "A", 0, "", "1:00:05.00"}),
    // A race keeps the unit of its event: a letter naming the other unit is refused.
    refused("10.30E", kDash, 100, "M", "A time is kept in the unit of its race: type it without a unit letter."),
    refused("10.30M", kDash, 100, "E", "A time is kept in the unit of its race: type it without a unit letter."),
    accepted("10.5M", kDash, 100, "M", {1050, "M", "A", 0, "", "10.50"}),
    accepted("10.5", kDash, 100, "", {1050, "M", "A", 0, "", "10.50"}),
    refused("99", kDash, 100, "M", "Invalid Time"),
    refused("0.9", kDash, 100, "M", "Invalid Time"),
    refused("99:99:99.99", kRun, 42195, "M", "Invalid Time"),
    refused(".5", kDash, 100, "M", "Misplaced period."),
    refused("10,5", kDash, 100, "M", "Invalid Mark"),
    refused("1-2'3", kDash, 100, "M", "Unclear Mark format"),

    // Metric measurements in centimetres.
    accepted(".95", kHighJump, 0, "M", {-95, "M", "", 0, "", ".95m"}),
    refused(".95", kLongJump, 0, "M", "Misplaced period."),
    refused(".95", kHighJump, 0, "E", "Misplaced period."),
    accepted("5.25", kLongJump, 0, "M", {-525, "M", "", 0, "", "5.25m"}),
    accepted("5.2", kLongJump, 0, "M", {-520, "M", "", 0, "", "5.20m"}),
    accepted("525", kLongJump, 0, "M", {-525, "M", "", 0, "", "5.25m"}),
    // A blank or unknown unit is metric.
    accepted("5.25", kLongJump, 0, "", {-525, "M", "", 0, "", "5.25m"}),
    accepted("5.25", kLongJump, 0, "Y", {-525, "M", "", 0, "", "5.25m"}),
    accepted("12-6", kLongJump, 0, " e ", {-15000, "E", "", 0, "", "12-06.00"}),
    accepted("5.25m", kLongJump, 0, "E", {-525, "M", "", 0, "", "5.25m"}),
    accepted("300.00", kShotPut, 0, "M", {-30000, "M", "", 0, "", "300.00m"}),
    refused("5.255", kLongJump, 0, "M", "5.255 meaning unclear, re-enter, please !"),
    refused("5.2.5", kLongJump, 0, "M", "5.2.5 meaning unclear, re-enter, please !"),
    refused("300.01", kShotPut, 0, "M", "Maximum permitted is 300 meters !"),
    refused("5:25", kLongJump, 0, "M", "Invalid measurement !"),
    refused("0.00", kLongJump, 0, "M", ""),

    // English measurements: feet, inches and quarter inches.
    accepted("12-6", kLongJump, 0, "E", {-15000, "E", "", 0, "", "12-06.00"}),
    accepted("12'6", kLongJump, 0, "E", {-15000, "E", "", 0, "", "12-06.00"}),
    accepted("12-06", kLongJump, 0, "E", {-15000, "E", "", 0, "", "12-06.00"}),
    accepted("12-6.25E", kLongJump, 0, "M", {-15025, "E", "", 0, "", "12-06.25"}),
    accepted("12-6.25\"", kLongJump, 0, "M", {-15025, "E", "", 0, "", "12-06.25"}),
    accepted("12-06.3", kLongJump, 0, "E", {-15025, "E", "", 0, "", "12-06.25"}),
    accepted("12-06.99", kLongJump, 0, "E", {-15075, "E", "", 0, "", "12-06.75"}),
    accepted("120625", kLongJump, 0, "E", {-15025, "E", "", 0, "", "12-06.25"}),
    accepted("12-", kLongJump, 0, "E", {-14400, "E", "", 0, "", "12-00.00"}),
    accepted("984-03", kShotPut, 0, "E", {-1181100, "E", "", 0, "", "984-03.00"}),
    refused("984-03.25", kShotPut, 0, "E", "Maximum permitted is 300 meters !"),
    refused("99999999999-00", kShotPut, 0, "E", "Maximum permitted is 300 meters !"),
    refused("12-12", kLongJump, 0, "E", "Inches cannot exceed 11 !"),
    refused("1206", kLongJump, 0, "E", "Invalid measurement !"),
    refused("12 6.25", kLongJump, 0, "E", "Inches cannot exceed 11 !"),
    refused("12-06.255", kLongJump, 0, "E", "12-06.255 meaning unclear, re-enter, please !"),
    // A dash means feet and inches even for a metric event; contradicting it with "M" is unclear.
    accepted("12-6", kLongJump, 0, "M", {-15000, "E", "", 0, "", "12-06.00"}),
    refused("12-6M", kLongJump, 0, "E", "Unclear Mark format"),

    // Points totals.
    accepted("7000", kDecathlon, 0, "M", {-700000, "M", "", 0, "", "7000"}),
    accepted("7012.5", kDecathlon, 0, "M", {-701250, "M", "", 0, "", "7012.5"}),
    accepted("X7000", kDecathlon, 0, "M", {-700000, "M", "", 0, "X", "7000"}),
    refused("0", kDecathlon, 0, "M", ""),
    refused("999999999", kDecathlon, 0, "M", "Invalid Mark"),

    // Special results take the whole text and show the event's own text.
    accepted("DQ", kDash, 100, "M", {0, "M", "", 1, "", "DQ"}),
    accepted("dns", kDash, 100, "M", {0, "M", "", 5, "", "DNF"}),
    accepted("NT", kLongJump, 0, "M", {0, "M", "", 4, "", "ND"}),
    accepted("NT", kRelay, 400, "M", {0, "M", "", 4, "", "NT"}),
    accepted("FOUL", kHighJump, 0, "M", {0, "M", "", 2, "", "FAIL"}),
    accepted("F", kLongJump, 0, "M", {0, "M", "", 2, "", "FOUL"}),
    accepted("F", kDash, 100, "M", {0, "M", "", 2, "", "FS"}),
    accepted("SCR", kShotPut, 0, "M", {0, "M", "", 3, "", "SCR"}),

    // Exhibition marks and empty texts.
    accepted("X10.5", kDash, 100, "M", {1050, "M", "A", 0, "X", "10.50"}),
    refused("X", kDash, 100, "M", ""),
    refused("   ", kDash, 100, "M", ""),
};

// Compares one parse with its row. A refused row must read nothing and leave exactly its message
// in the UI, or no message at all for a silent refusal. An accepted row must match every field and
// leave the UI silent.
void expectRead(const std::optional<ParsedMark>& got, const Row& row, const test::ScriptedUi& ui) {
    if (!row.read) {
        EXPECT_FALSE(got.has_value());
        const std::vector<std::string> expected =
            std::string(row.message).empty() ? std::vector<std::string>{} : std::vector<std::string>{row.message};
        EXPECT_EQ(ui.messages(), expected);
        return;
    }
    // ASSERT leaves only this helper, so the caller's loop goes on to the next row; the first UI
    // message is printed to show why the text was refused.
    ASSERT_TRUE(got.has_value()) << (ui.messages().empty() ? "" : ui.messages().front());
    EXPECT_EQ(got->mark, row.read->mark);
    EXPECT_EQ(got->unit, row.read->unit);
    EXPECT_EQ(got->timing, row.read->timing);
    EXPECT_EQ(got->special, row.read->special);
    EXPECT_EQ(got->exhibition, row.read->exhibition);
    EXPECT_EQ(got->text, row.read->text);
    EXPECT_TRUE(ui.messages().empty());
}

TEST(ParseMark, ReadsOrRefusesEveryRow) {
    for (const Row& row : kResultRows) {
        SCOPED_TRACE(std::string("typed \"") + row.typed + "\" for event " + std::to_string(row.event) +
                     ", distance " + std::to_string(row.distance) + ", unit " + row.unit);
        // A new ScriptedUi is made for each row before the parse, so the messages compared come
        // from this row alone.
        test::ScriptedUi ui;
        expectRead(ParseMark(row.typed, row.event, row.distance, row.unit), row, ui);
    }
}

// Seed marks: `distance` above 0 stands for a timed entry.
const std::vector<Row> kSeedRows = {
    accepted("", kDash, 100, "M", {0, "M", "", 0, "", ""}),
    accepted("X", kDash, 100, "M", {0, "M", "", 0, "X", ""}),
    accepted("NT", kDash, 100, "M", {0, "M", "", 4, "", "NT"}),
    accepted("xnt", kDash, 100, "M", {0, "M", "", 4, "X", "NT"}),
    accepted("5.00", kDash, 100, "M", {500, "M", "A", 0, "", "5.00"}),
    accepted("1:05.32", kRun, 400, "M", {6532, "M", "A", 0, "", "1:05.32"}),
    refused("4.99", kDash, 100, "M", "Time entered is too low."),
    refused("10.5h", kDash, 100, "M", "Invalid Mark"),  // every refusal says why
    refused("10 5", kDash, 100, "M", "Invalid Mark"),
    accepted("5.25", kLongJump, 0, "M", {-525, "M", "", 0, "", "5.25m"}),
    accepted("12'6", kLongJump, 0, "E", {-15000, "E", "", 0, "", "12-06.00"}),
    accepted("12-6.25", kLongJump, 0, "M", {-15025, "E", "", 0, "", "12-06.25"}),
    accepted("0", kLongJump, 0, "M", {0, "M", "", 0, "", ""}),
    refused("5:25", kLongJump, 0, "M", "Invalid measurement !"),
    refused("12-6-3", kLongJump, 0, "E", "12-6-3 meaning unclear, re-enter, please !"),
    refused("300.5", kShotPut, 0, "M", "Maximum permitted is 300 meters !"),
};

// On the same kind of texts the seed reader differs from the result reader. An empty text, "X"
// alone and "0" are accepted as no seed, with mark 0 and blank text. A hand time such as "10.5h"
// is refused as Invalid Mark, and 4.99 is refused as too low while 5.00 is accepted.
TEST(ParseSeedMark, ReadsOrRefusesEveryRow) {
    for (const Row& row : kSeedRows) {
        SCOPED_TRACE(std::string("seed \"") + row.typed + "\", distance " + std::to_string(row.distance) + ", unit " +
                     row.unit);
        test::ScriptedUi ui;
        // Here the row's distance serves only as the timed flag: 100 and 400 mean a time, and 0
        // means a measurement.
        expectRead(ParseSeedMark(row.typed, row.distance > 0, row.unit), row, ui);
    }
}

TEST(ParseMeasurement, IsUsableOnItsOwn) {
    test::ScriptedUi ui;
    // Leading zeros are dropped: "05.25" reads as 525 centimetres, stored as -525.
    const auto metric = ParseMeasurement("05.25", "M");
    ASSERT_TRUE(metric.has_value());
    EXPECT_EQ(metric->mark, -525);
    EXPECT_EQ(metric->text, "5.25m");

    // Without the unit switch of the mark readers, a dashed metric text is not a measurement.
    EXPECT_FALSE(ParseMeasurement("12-6", "M").has_value());
    // The refusal shows its message once.
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Invalid measurement !"});
}

// NormalizeTimeText gives a fixed hh:mm:ss.hh text and the hand flag, while TimeTextToHundredths
// gives the stored value.
TEST(TimeText, NormalizesToTheFixedForm) {
    const struct {
        const char* typed;
        const char* normalized;
        bool hand;
        Mark hundredths;
    } rows[] = {
        {"1052", "00:00:10.52", false, 1052},
        {"10.5", "00:00:10.50", false, 1050},
        {"10.", "00:00:10.00", false, 1000},
        {"10.529", "00:00:10.52", false, 1052},
        {"1:05.32", "00:01:05.32", false, 6532},
        {"1:", "00:01:00.00", false, 6000},
        {"1:02:03.45", "01:02:03.45", false, 372345},
        {"123456789", "23:45:67.89", false, 23 * 360000 + 45 * 6000 + 67 * 100 + 89},
        {"12.31h", "00:00:12.31", true, 1240},
        {"12.30H", "00:00:12.30", true, 1230},
        {"0010.5", "00:00:10.50", false, 1050},
        {"a1b0.5c", "00:00:10.50", false, 1050},
        {"", "00:00:00.00", false, 0},
        {"1:2:3:4", "00:00:12.34", false, 1234},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        // Letters among the digits are skipped ("a1b0.5c" reads as 10.5), and digits past the
        // hundredths are cut ("10.529" gives 10.52). With three colons, the digits read as the
        // plain 1234 would.
        const NormalizedTime time = NormalizeTimeText(row.typed);
        EXPECT_EQ(time.text, row.normalized);
        EXPECT_EQ(time.hand, row.hand);
        // Hundredths are read from the typed text, and a hand time rounds up to the tenth:
        // "12.31h" keeps 12.31 in its text but counts as 1240. "123456789" adds its fields without
        // a range check: 8280000 + 270000 + 6700 + 89 = 8556789.
        EXPECT_EQ(TimeTextToHundredths(row.typed), row.hundredths);
    }
    // StripIt keeps only the digits, colons and periods.
    EXPECT_EQ(StripIt(" 1'2-3:4.5h x"), "123:4.5");
}

}  // namespace
}  // namespace sk
