/*
 * Checks that a typed wind reading is stored as a signed value with one decimal, or else refused
 * with one of two messages: one for a malformed or out-of-range reading, and one for an event that
 * takes no wind. Worked: "1.25" rounds to "+1.3" and "9.96" to "+10.0". Each negative zero, even
 * "-.04", is stored as "NWI", as is "nwi" in any case. "0" is stored as "+0.0", and a blank entry
 * as an empty text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/domain/wind.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

const std::string kInvalid = "Invalid entry for wind reading.\r\nValid wind readings are -9.9 to +9.9";
const std::string kNotForEvent =
    "Wind readings can only be entered for running and hurdle events\r\n"
    "of 200 meters or less and for the long jump and triple jump.";

// Wind is taken for event 1 up to 200, event 5 at 110, and events 11 and 12. It is refused for
// event 1 at 201 or 400, for event 2 even at 100, and for events 3 and 13.
TEST(WindReading, NormalizesOrRefuses) {
    const struct {
        const char* typed;
        int event, distance;
        std::optional<std::string> stored;
        std::string message;
    } rows[] = {
        {"15", 1, 100, "+1.5", ""},       {"-2", 1, 100, "-2.0", ""},     {"10", 5, 110, "+10.0", ""},
        {"+1.5", 11, 0, "+1.5", ""},      {"-0.3", 12, 0, "-0.3", ""},    {"1.25", 1, 200, "+1.3", ""},
        {"9.96", 1, 200, "+10.0", ""},    {".5", 1, 100, "+0.5", ""},     {"-0.0", 1, 100, "NWI", ""},
        {"-00", 1, 100, "NWI", ""},       {"-000", 1, 100, "NWI", ""},     {"-0", 1, 100, "NWI", ""},      {"-.04", 1, 100, "NWI", ""},
        {"0", 1, 100, "+0.0", ""},    {" nwi ", 1, 100, "NWI", ""},
        {"", 1, 100, "", ""},             {"100", 1, 100, std::nullopt, kInvalid},
        {"10.5", 1, 100, std::nullopt, kInvalid},                         {"abc", 1, 100, std::nullopt, kInvalid},
        {"+", 1, 100, std::nullopt, kInvalid},                            {"1.2.3", 1, 100, std::nullopt, kInvalid},
        {"1.5", 1, 400, std::nullopt, kNotForEvent},                      {"1.5", 1, 201, std::nullopt, kNotForEvent},
        {"1.5", 3, 10, std::nullopt, kNotForEvent},                       {"1.5", 2, 100, std::nullopt, kNotForEvent},
        {"1.5", 13, 0, std::nullopt, kNotForEvent},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("\"") + row.typed + "\" event " + std::to_string(row.event));
        test::ScriptedUi ui;
        EXPECT_EQ(NormalizeWindReading(row.typed, row.event, row.distance), row.stored);
        // An empty message means no message is expected at all.
        EXPECT_EQ(ui.messages(), row.message.empty() ? std::vector<std::string>{} : std::vector{row.message});
    }
}

}  // namespace
}  // namespace sk
