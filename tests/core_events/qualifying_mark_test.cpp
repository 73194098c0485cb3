/*
 * Checks how a typed qualifying mark is parsed for an event's code, distance and unit. Timed marks
 * are kept in hundredths, and measured marks in negative hundredths. A mark that does not match
 * the event's unit is refused with one message.
 */
#include <gtest/gtest.h>

#include "core/domain/qualifying_mark.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

TEST(QualifyingMark, TypedInTheUnitOfTheEvent) {
    struct Case {
        const char* text;
        int event;
        long distance;
        const char* unit;
        std::optional<Mark> mark;
        const char* message;
    };
    // For example, 12-06.25 read in English units is 12×12 + 6.25 = 150.25 inches, which is stored
    // as −15025. An empty mark gives 0.
    const Case cases[] = {
        {"10.5", 1, 100, "M", 1050, nullptr},
        {"5.25", 11, 0, "M", -525, nullptr},
        {"12-06.25", 11, 0, "E", -15025, nullptr},
        {"", 11, 0, "M", 0, nullptr},
        {"5.25", 11, 0, "", std::nullopt, "Please select a measurement first."},
        {"12-06.25E", 11, 0, "M", std::nullopt, "You can not enter an English Qualifying Mark for a Metric event."},
        {"5.25M", 11, 0, "E", std::nullopt, "You can not enter a Metric Qualifying Mark for an English event."},
        {"DQ", 1, 100, "M", std::nullopt, "Invalid Mark"},
        {"1a.5", 1, 100, "M", std::nullopt, "Invalid Mark"},
    };
    for (const auto& c : cases) {
        test::ScriptedUi ui;
        EXPECT_EQ(ParseQualifyingMark(c.text, c.event, c.distance, c.unit), c.mark) << c.text;
        if (c.message)
            EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message}) << c.text;
        else
            EXPECT_TRUE(ui.messages().empty()) << c.text;
    }
}

}  // namespace
}  // namespace sk
