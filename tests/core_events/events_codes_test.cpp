/*
 * Checks the event code tables, distance formatting and the parsing of typed event numbers,
 * session numbers and distances. The parsers return an empty optional on bad input and show one
 * message through the UI. The ScriptedUi made in each case records that message.
 */
#include <gtest/gtest.h>

#include "core/domain/event_codes.h"
#include "core/domain/event_number.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

TEST(EventCodes, NamesAndClasses) {
    EXPECT_EQ(eventName(1), "Dash");
    EXPECT_EQ(eventName(7), "Half Marthn");
    EXPECT_EQ(eventName(22), "ShuHurdlR");
    EXPECT_EQ(eventName(32), "Octathlon");
    EXPECT_EQ(eventName(0), "");
    EXPECT_EQ(eventName(33), "");
    EXPECT_EQ(relayName(3), "Distance Medley Relay");
    EXPECT_EQ(relayName(5), "");

    std::string classes;
    // Each EventClass value is a character, so the classes of codes 1–32 can be compared as one
    // string.
    for (int code = 1; code <= 32; ++code) classes += static_cast<char>(eventClass(code, 0));
    EXPECT_EQ(classes, "TTTTTTTTMMMMMMMMMMTTTTPPPPPPPPMP");
    // Code 18 is a measured event with distance 0, but it counts as timed when a distance is
    // given.
    EXPECT_EQ(eventClass(18, 100), EventClass::Timed);
    EXPECT_TRUE(isCombinedEvent(23));
    EXPECT_FALSE(isCombinedEvent(31));
    EXPECT_TRUE(isCombinedEvent(32));
    // A distance up to the dash limit is a Dash (code 1). One metre more makes it a Run (code 2).
    EXPECT_EQ(flatRaceEvent(400, 400), 1);
    EXPECT_EQ(flatRaceEvent(401, 400), 2);
}

TEST(EventCodes, DistanceTexts) {
    struct Case {
        long distance;
        int event;
        const char* unit;
        int legs;
        const char* text;
    };
    const Case cases[] = {
        {10, 3, "E", 4, "1"},         {15, 3, "E", 4, "1.5"},       {5, 3, "E", 4, ".5"},
        {2, 4, "M", 4, "2 Mile"},     {3000, 4, "M", 4, "3000m"},   {3000, 4, "E", 4, "3000y"},
        {1600, 19, "M", 4, "4x400m"}, {4, 19, "E", 4, "4x1 Mile"},  {800, 22, "M", 0, "4x200m"},
        {0, 11, "M", 4, ""},          {42195, 8, "M", 4, ""},       {100, 1, "M", 4, "100m"},
        {110, 5, "E", 4, "110y"},     {1000, 19, "M", 3, "3x333.33m"}, {1, 19, "E", 4, "4x0.25 Mile"},
        {1600, 20, "M", 4, "1600m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatEventDistance(c.distance, c.event, c.unit, c.legs), c.text) << c.distance << " " << c.event;
}

TEST(EventNumbers, TypedNumbersAndTheirMessages) {
    struct Case {
        const char* text;
        std::optional<EventNumber> number;
        const char* message;
    };
    const Case cases[] = {
        {"12A", EventNumber{12, "A"}, nullptr},
        {" 7 ", EventNumber{7, ""}, nullptr},
        {"999z", EventNumber{999, "Z"}, nullptr},
        {"1000", std::nullopt, "Event number range is 1 to 999 !"},
        {"0", std::nullopt, "Event number range is 1 to 999 !"},
        {"12AB", std::nullopt, "Invalid event number !\r\n3 digits and one alpha character permitted."},
        {"A", std::nullopt, "Invalid event number !\r\n3 digits and one alpha character permitted."},
        {"1-2", std::nullopt, "Invalid event number !\r\n3 digits and one alpha character permitted."},
        {"", std::nullopt, "Event number required !"},
        {"99999999999999999999", std::nullopt, "Event number range is 1 to 999 !"},
    };
    for (const auto& c : cases) {
        test::ScriptedUi ui;
        EXPECT_EQ(ParseEventNumber(c.text), c.number) << c.text;
        if (c.message)
            EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message}) << c.text;
        else
            EXPECT_TRUE(ui.messages().empty()) << c.text;
    }
}

TEST(EventNumbers, SessionsAndDistances) {
    test::ScriptedUi ui;
    // An empty session is allowed and gives a blank EventNumber with no message.
    EXPECT_EQ(ParseSessionNumber("", 999), EventNumber{});
    EXPECT_EQ(ParseSessionNumber("300b", 999), (EventNumber{300, "B"}));
    // The second argument sets the upper limit, and that limit appears in the message.
    EXPECT_EQ(ParseSessionNumber("300", 255), std::nullopt);
    EXPECT_EQ(ParseSessionNumber("1000", 999), std::nullopt);
    EXPECT_EQ(ParseSessionNumber("1x2", 999), std::nullopt);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"Session number range is 1 to 255 !",
                                                       "Session number range is 1 to 999 !",
                                                       "Invalid Session number !\r\n3 digits and one alpha character permitted."}));
    ui.clear();
    // Code 3 accepts one decimal place and stores tenths, so 1.5 becomes 15 and 2 becomes 20.
    EXPECT_EQ(ParseEventDistance("1.5", 3), 15);
    EXPECT_EQ(ParseEventDistance("2", 3), 20);
    EXPECT_EQ(ParseEventDistance(".5", 3), 5);
    EXPECT_EQ(ParseEventDistance("400", 1), 400);
    EXPECT_EQ(ParseEventDistance("", 1), 0);
    EXPECT_TRUE(ui.messages().empty());
    // Other codes take whole numbers only. Two decimals, a lone point or letters each give
    // "Invalid distance !" once.
    EXPECT_EQ(ParseEventDistance("1.5", 1), std::nullopt);
    EXPECT_EQ(ParseEventDistance("1.55", 3), std::nullopt);
    EXPECT_EQ(ParseEventDistance(".", 3), std::nullopt);
    EXPECT_EQ(ParseEventDistance("4OO", 1), std::nullopt);
    EXPECT_EQ(ui.messages(), std::vector<std::string>(4, "Invalid distance !"));
}

}  // namespace
}  // namespace sk
