/*
 * Checks the lists of (event code, distance) pairs for combined events and for a meet's default
 * events. subEventList takes an event code, a sex, a youth-hurdles flag and the dash limit.
 * defaultEventList takes an indoor flag, a sex and the dash limit. Every pair compares as an
 * EventAndDistance.
 */
#include <gtest/gtest.h>

#include "core/domain/event_lists.h"

namespace sk {
namespace {

TEST(EventLists, SubEventsOfEachCombinedEvent) {
    struct Case {
        int event;
        const char* sex;
        std::size_t count;
        EventAndDistance first, last;
    };
    // Each case gives the number of sub-events and the first and last pairs. A distance of 0 goes
    // with codes that carry no distance.
    const Case cases[] = {
        {23, "M", 10, {1, 100}, {2, 1500}}, {24, "F", 7, {5, 100}, {2, 800}},  {24, "M", 7, {1, 60}, {2, 1000}},
        {25, "F", 5, {5, 60}, {2, 800}},    {25, "M", 5, {5, 60}, {2, 1500}},  {27, "F", 3, {1, 200}, {9, 0}},
        {27, "M", 3, {1, 400}, {9, 0}},     {28, "M", 5, {13, 0}, {16, 0}},    {32, "F", 8, {1, 100}, {2, 1000}},
    };
    for (const auto& c : cases) {
        const auto list = subEventList(c.event, c.sex, false, 400);
        ASSERT_EQ(list.size(), c.count) << c.event << c.sex;
        EXPECT_EQ(list.front(), c.first) << c.event << c.sex;
        EXPECT_EQ(list.back(), c.last) << c.event << c.sex;
    }
    // The fifth octathlon event is hurdles (code 5), at 100 for women and 110 for men.
    EXPECT_EQ(subEventList(32, "F", false, 400)[4], (EventAndDistance{5, 100}));
    EXPECT_EQ(subEventList(32, "M", false, 400)[4], (EventAndDistance{5, 110}));
    // Codes that are not combined events give no sub-events.
    for (int none : {29, 30, 31, 1}) EXPECT_TRUE(subEventList(none, "M", false, 400).empty());
}

TEST(EventLists, OutdoorPentathlonHurdlesByAgeRange) {
    // The flag is true for the age ranges 11–12, 13–14 and 0–12, and false for 15–16 and 0–99.
    EXPECT_TRUE(usesYouthHurdles(11, 12));
    EXPECT_TRUE(usesYouthHurdles(13, 14));
    EXPECT_TRUE(usesYouthHurdles(0, 12));
    EXPECT_FALSE(usesYouthHurdles(15, 16));
    EXPECT_FALSE(usesYouthHurdles(0, 99));
    // With the youth flag set, the women's event-26 hurdles shorten from 100 to 80.
    EXPECT_EQ(subEventList(26, "F", true, 400).front(), (EventAndDistance{5, 80}));
    EXPECT_EQ(subEventList(26, "F", false, 400).front(), (EventAndDistance{5, 100}));
    EXPECT_EQ(subEventList(26, "M", false, 400).back(), (EventAndDistance{2, 1500}));
}

TEST(EventLists, FlatRacesFollowTheDashDistance) {
    // The dash limit is 200 here, so the decathlon's 400 counts as a Run (code 2), not a Dash
    // (code 1).
    const auto decathlon = subEventList(23, "M", false, 200);
    EXPECT_EQ(decathlon[4], (EventAndDistance{2, 400}));

    const auto indoor = defaultEventList(true, "M", 400);
    EXPECT_EQ(indoor.size(), 27u);
    // With a limit of 400, the indoor 400 is a Dash and the 500 is a Run.
    EXPECT_EQ(indoor[6], (EventAndDistance{1, 400}));
    EXPECT_EQ(indoor[7], (EventAndDistance{2, 500}));
    // Code 3 distances are kept in tenths, so 10 and 20 are whole units.
    EXPECT_EQ(indoor[13], (EventAndDistance{3, 10}));
    EXPECT_EQ(indoor[16], (EventAndDistance{3, 20}));
    EXPECT_EQ(indoor.back(), (EventAndDistance{17, 0}));

    const auto outdoorWomen = defaultEventList(false, "F", 400);
    const auto outdoorMen = defaultEventList(false, "M", 400);
    EXPECT_EQ(outdoorMen.size(), 24u);
    // The outdoor hurdles at index 12 depend on sex: 110 for men and 100 for women.
    EXPECT_EQ(outdoorMen[12], (EventAndDistance{5, 110}));
    EXPECT_EQ(outdoorWomen[12], (EventAndDistance{5, 100}));
    EXPECT_EQ(outdoorMen[15], (EventAndDistance{6, 3000}));
    EXPECT_EQ(outdoorMen.back(), (EventAndDistance{16, 0}));
}

}  // namespace
}  // namespace sk
