// Random texts and marks: no input crashes or throws, and every accepted mark shows as a text that
// reads back as the same mark. The generator is seeded, so a failure repeats.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/domain/marks.h"
#include "core/domain/wind.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

struct Event {
    int event;
    int distance;
    const char* unit;
};

const Event kEvents[] = {
    {1, 100, "M"}, {2, 1500, "M"}, {3, 10, "E"},  {19, 400, "E"}, {9, 0, "M"},  {10, 0, "E"},
    {11, 0, "M"},  {11, 0, "E"},   {13, 0, "E"},  {31, 0, "M"},   {23, 0, "M"}, {29, 0, "E"},
};

class Generator {
public:
    // Mostly the characters marks are made of, now and then any byte.
    std::string text() {
        static constexpr std::string_view kAlphabet = "0123456789012345678901234567890123456789.-':hH XxMmEe\"NDQFST+";
        std::string s(pick(0, 12), ' ');
        for (char& c : s)
            c = pick(0, 20) == 0 ? static_cast<char>(pick(0, 255)) : kAlphabet[pick(0, kAlphabet.size() - 1)];
        return s;
    }
    std::size_t pick(std::size_t low, std::size_t high) { return std::uniform_int_distribution<std::size_t>(low, high)(engine_); }
    std::int32_t anyMark() { return std::uniform_int_distribution<std::int32_t>()(engine_); }

private:
    std::mt19937_64 engine_{20240611};
};

// A text that is shown but deliberately not taken back: a mark under one unit starts with a
// period, refused outside metric High Jump so that a stray period is not read as a tiny mark.
bool readsBack(const ParsedMark& read, const Event& e) {
    if (read.text.empty()) return false;  // special results some events show as nothing
    return read.text.front() != '.' || (read.unit == "M" && e.event == 9);
}

TEST(MarkFuzz, AcceptedTextsReadBackAsThemselves) {
    test::ScriptedUi ui;
    Generator random;
    int accepted = 0;
    for (int i = 0; i < 100000; ++i) {
        const std::string typed = random.text();
        for (const Event& e : kEvents) {
            std::optional<ParsedMark> read;
            ASSERT_NO_THROW(read = ParseMark(typed, e.event, e.distance, e.unit)) << typed;
            if (!read) continue;
            ++accepted;
            SCOPED_TRACE("\"" + typed + "\" read as \"" + read->text + "\" for event " + std::to_string(e.event));
            if (read->special != special::None) {
                EXPECT_EQ(read->mark, 0);
            } else if (markKind(e.event, e.distance) == MarkKind::Time) {
                EXPECT_GE(read->mark, 100);
                std::string shown = FormatMark(read->mark, e.event, read->unit);
                if (read->timing == "H") shown.back() = 'h';
                EXPECT_EQ(read->text, shown);
            } else {
                EXPECT_LT(read->mark, 0);
                EXPECT_EQ(read->text, FormatMark(read->mark, e.event, read->unit));
            }
            if (!readsBack(*read, e)) continue;
            const auto again = ParseMark(read->text, e.event, e.distance, read->unit);
            ASSERT_TRUE(again.has_value());
            EXPECT_EQ(again->mark, read->mark);
            EXPECT_EQ(again->unit, read->unit);
            EXPECT_EQ(again->timing, read->timing);
            EXPECT_EQ(again->special, read->special);
            EXPECT_EQ(again->text, read->text);
        }
        ui.clear();
    }
    EXPECT_GT(accepted, 10000);  // the generator does reach the accepting paths
}

TEST(MarkFuzz, SeedsAndWindReadingsNeverThrow) {
    test::ScriptedUi ui;
    Generator random;
    for (int i = 0; i < 40000; ++i) {
        const std::string typed = random.text();
        for (const bool timed : {true, false}) {
            for (const char* unit : {"M", "E"}) {
                std::optional<ParsedMark> seed;
                ASSERT_NO_THROW(seed = ParseSeedMark(typed, timed, unit)) << typed;
                if (!seed || seed->mark == 0) continue;
                const int event = timed ? 1 : 11;
                EXPECT_EQ(seed->text, FormatMark(seed->mark, event, seed->unit)) << typed;
                if (timed) {
                    EXPECT_EQ(ParseSeedMark(seed->text, timed, unit)->mark, seed->mark) << typed;
                }
            }
        }
        std::optional<std::string> wind;
        ASSERT_NO_THROW(wind = NormalizeWindReading(typed, 1, 100)) << typed;
        if (wind && !wind->empty()) {
            EXPECT_EQ(NormalizeWindReading(*wind, 1, 100), wind) << typed;
        }
        ui.clear();
    }
}

// From the other side: marks of every kind, shown and typed back.
TEST(MarkFuzz, ShownMarksReadBack) {
    test::ScriptedUi ui;
    Generator random;
    for (int i = 0; i < 20000; ++i) {
        const auto check = [&](Mark mark, const Event& e) {
            const std::string shown = FormatMark(mark, e.event, e.unit);
            const auto read = ParseMark(shown, e.event, e.distance, e.unit);
            ASSERT_TRUE(read.has_value()) << shown << (ui.messages().empty() ? "" : ": " + ui.messages().back());
            EXPECT_EQ(read->mark, mark) << shown;
        };
        check(static_cast<Mark>(random.pick(100, 100 * 360000 - 1)), {2, 800, "M"});
        check(-static_cast<Mark>(random.pick(1, 30000)), {9, 0, "M"});
        check(-static_cast<Mark>(random.pick(0, 983) * 1200 + random.pick(0, 11) * 100 + random.pick(0, 3) * 25 + 25),
              {11, 0, "E"});
        check(-static_cast<Mark>(random.pick(1, 2'000'000) * 100), {23, 0, "M"});

        // Any stored value at all can be shown, and its comparison key is a value or an overflow.
        const Mark any = random.anyMark();
        for (const Event& e : kEvents) {
            EXPECT_NO_THROW(FormatMark(any, e.event, e.unit));
            EXPECT_NO_THROW(FormatSpecialMark(static_cast<int>(random.pick(0, 6)), e.event, e.distance));
            try {
                ResultSortKey(any, "H", e.unit, e.event, e.distance, {});
            } catch (const std::overflow_error&) {
            }
        }
        EXPECT_NO_THROW(FormatHandTenths(any));
        EXPECT_NO_THROW(FormatEnglishMarkShort(any));
    }
}

}  // namespace
}  // namespace sk
