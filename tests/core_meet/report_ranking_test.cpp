#include <gtest/gtest.h>

#include "core/domain/report_ranking.h"
#include "meet_fixture.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

using test::MeetEventRow;
using test::ResultRow;

// Athletes 1 (team 1, group "V", male) and 2 (team 2, female); meet 1 an outdoor "DUA" meet in
// April, meet 2 an indoor "INV" meet in June.
class ReportRanking : public test::MeetTest {
protected:
    ReportRanking() {
        db().exec("INSERT INTO TEAM (Team, TCode) VALUES (1, 'WHS'), (2, 'EHS')");
        db().exec("INSERT INTO ATHLETE (Athlete, Team, Last, Sex, \"Group\") VALUES (1, 1, 'Ruiz', 'M', 'V'), "
                  "(2, 2, 'Okafor', 'F', 'JV')");
        db().exec("INSERT INTO MEET (MEET, MNAME, START, MTYPE, OUT_DOOR) VALUES "
                  "(1, 'Spring', '2024-04-06', 'DUA', 'O'), (2, 'Summer', '2024-06-08', 'INV', 'I')");
    }
    // A result stored with its own meet event.
    std::int64_t result(ResultRow row, std::string wind = {}, const std::string& letter = {}) {
        row.meetEvent = addMeetEvent({.meet = row.meet, .event = row.event, .distance = row.distance,
                                      .unit = row.unit, .note = row.note.value_or(""), .kind = row.kind,
                                      .letter = letter});
        const auto key = addResult(row);
        db().exec("UPDATE RESULT SET WIND = ? WHERE RESULT = ?", wind, key);
        return key;
    }
    std::int64_t tRank(std::int64_t key) {
        return db().scalarInt("SELECT TRANK FROM RESULT WHERE RESULT = ?", key).value_or(-99);
    }

    test::ScriptedUi ui;
};

TEST_F(ReportRanking, EachFilterNarrowsTheSelection) {
    const auto aprilFast = result({.athlete = 1, .score = 1100});
    const auto aprilSlow = result({.athlete = 1, .score = 1150});
    const auto juneIndoor = result({.athlete = 1, .score = 1120, .meet = 2});
    const auto other = result({.athlete = 2, .score = 1300});
    const auto noMark = result({.athlete = 1, .score = 0, .sortId = 0});
    const auto dq = result({.athlete = 1, .score = 1000, .nt = 1});
    const auto longJump = result({.athlete = 1, .event = 11, .distance = 0, .score = -600, .sortId = -6000});
    const auto goal = result({.athlete = 1, .kind = "G", .score = 1050});
    db().exec("UPDATE RESULT SET TRANK = 5");  // left from an earlier report
    db().exec("UPDATE RESULT SET TRANK = -1 WHERE RESULT = ?", goal);

    struct Case {
        const char* name;
        TRankSelection selection;
        std::vector<std::int64_t> expected;  // TRANK of aprilFast, aprilSlow, juneIndoor, other
    };
    const std::vector<Case> cases{
        {"everything", {}, {1, 3, 2, 1}},
        {"from", {.from = std::chrono::year{2024} / 5 / 1}, {0, 0, 1, 0}},
        {"to, inclusive", {.to = std::chrono::year{2024} / 4 / 6}, {1, 2, 0, 1}},
        {"meet type", {.meetType = "DUA"}, {1, 2, 0, 1}},
        {"indoor", {.outdoor = "I"}, {0, 0, 1, 0}},
        {"team", {.team = 2}, {0, 0, 0, 1}},
        {"group", {.group = "v"}, {1, 3, 2, 0}},
        {"sex", {.sex = "F"}, {0, 0, 0, 1}},
        {"athlete", {.athlete = 1}, {1, 3, 2, 0}},
        {"meet", {.meet = 2}, {0, 0, 1, 0}},
        {"round", {.round = "P"}, {0, 0, 0, 0}},
        {"relay legs only", {.kinds = TRankSelection::Kinds::RelayLegs}, {0, 0, 0, 0}},
        {"a name with a quote", {.group = "V' OR 'a'='a"}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(AddTRank(db(), c.selection, false)) << c.name;
        EXPECT_EQ((std::vector{tRank(aprilFast), tRank(aprilSlow), tRank(juneIndoor), tRank(other)}), c.expected)
            << c.name;
        EXPECT_EQ((std::vector{tRank(noMark), tRank(dq), tRank(longJump), tRank(goal)}),
                  (std::vector<std::int64_t>{0, 0, 0, -1}))
            << c.name;
    }
    ASSERT_TRUE(AddTRankFieldEvents(db(), {}, false));
    EXPECT_EQ((std::vector{tRank(aprilFast), tRank(longJump)}), (std::vector<std::int64_t>{0, 1}));
}

TEST_F(ReportRanking, WindReadingsAreLegalUpToTwoMetresOrFourInACombinedEvent) {
    struct Case {
        const char* wind;
        bool combined;
        bool legal;  // else wind-aided or without a reading
    };
    const std::vector<Case> cases{{"+0.0", false, true}, {"-1.2", false, true}, {"+2.0", false, true},
                                  {"+2.1", false, false}, {"", false, false},    {"NWI", false, false},
                                  {"+3.5", false, false}, {"+3.5", true, true},  {"+4.1", true, false}};
    std::vector<std::int64_t> keys;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // One result per group (its own athlete), so that a selected result ranks 1.
        const auto athlete = static_cast<std::int64_t>(10 + i);
        keys.push_back(result({.athlete = athlete, .score = 1100}, cases[i].wind));
        if (cases[i].combined) db().exec("UPDATE RESULT SET MultiResultID = 999 WHERE RESULT = ?", keys.back());
    }
    db().exec("INSERT INTO ATHLETE (Athlete, Team, Last) SELECT ATHLETE, 1, 'X' FROM RESULT WHERE ATHLETE >= 10");
    for (const auto wind : {TRankSelection::Wind::Legal, TRankSelection::Wind::AidedOrNone}) {
        ASSERT_TRUE(AddTRank(db(), {.wind = wind}, false));
        for (std::size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(tRank(keys[i]), (cases[i].legal == (wind == TRankSelection::Wind::Legal)) ? 1 : 0)
                << "'" << cases[i].wind << "' combined " << cases[i].combined;
    }
}

TEST_F(ReportRanking, GroupsFollowNotesDivisionsAndRelayTeams) {
    const auto indoor = result({.athlete = 1, .note = "Indoor", .score = 1100});
    const auto plain = result({.athlete = 1, .score = 1120});
    const auto tie = result({.athlete = 1, .score = 1120});
    ASSERT_TRUE(AddTRank(db(), {}, false));
    EXPECT_EQ((std::vector{tRank(indoor), tRank(plain), tRank(tie)}), (std::vector<std::int64_t>{1, 1, 1}));
    ASSERT_TRUE(AddTRank(db(), {.ignoreNotes = true}, false));
    EXPECT_EQ((std::vector{tRank(indoor), tRank(plain), tRank(tie)}), (std::vector<std::int64_t>{1, 2, 2}));
    db().exec("UPDATE MTEVENT SET DIVISION = 'B' WHERE MTEVENT = (SELECT MTEVENT FROM RESULT WHERE RESULT = ?)", plain);
    ASSERT_TRUE(AddTRank(db(), {.splitBy = TRankSelection::SplitBy::Division, .ignoreNotes = true}, false));
    EXPECT_EQ((std::vector{tRank(indoor), tRank(plain), tRank(tie)}), (std::vector<std::int64_t>{1, 1, 2}));

    db().exec("INSERT INTO RELAY (RELAY, MEET, TEAM, LETTER, SEX) VALUES (7, 1, 1, 'A', 'M'), (8, 2, 1, 'A', 'M'), "
              "(9, 2, 1, 'B', 'F')");
    const auto boysA = result({.athlete = 7, .kind = "R", .event = 19, .distance = 400, .score = 4500});
    const auto boysB = result({.athlete = 8, .kind = "R", .event = 19, .distance = 400, .score = 4400, .meet = 2});
    const auto girls = result({.athlete = 9, .kind = "R", .event = 19, .distance = 400, .score = 5000, .meet = 2});
    ASSERT_TRUE(AddTRankRelay(db(), {}, false));
    EXPECT_EQ((std::vector{tRank(boysA), tRank(boysB), tRank(girls), tRank(indoor)}),
              (std::vector<std::int64_t>{2, 1, 1, 0}));
    ASSERT_TRUE(AddTRankRelay(db(), {.outdoor = "O", .sex = "M"}, false));
    EXPECT_EQ((std::vector{tRank(boysA), tRank(boysB), tRank(girls)}), (std::vector<std::int64_t>{1, 0, 0}));
}

TEST_F(ReportRanking, CombinedEventTotalsAreFollowedByTheirSubEventsInLetterOrder) {
    // Two decathlons of athlete 1 and one of athlete 2; sub-events are stored out of letter order.
    const auto decathlon = [&](std::int64_t athlete, std::int64_t meet, std::int32_t points) {
        const auto total = result({.athlete = athlete, .event = 23, .distance = 0, .score = -points * 100,
                                   .sortId = -points * 100, .meet = meet});
        db().exec("UPDATE RESULT SET MultiResultID = RESULT WHERE RESULT = ?", total);
        std::vector<std::int64_t> subs;
        for (const char* letter : {"2", "O", "1"}) {
            subs.push_back(result({.athlete = athlete, .event = 11, .distance = 0, .score = -700, .sortId = -7000,
                                   .meet = meet},
                                  "", letter));
            db().exec("UPDATE RESULT SET MultiResultID = ? WHERE RESULT = ?", total, subs.back());
        }
        return std::pair{total, subs};
    };
    const auto [best, bestSubs] = decathlon(1, 1, 7000);
    const auto [second, secondSubs] = decathlon(1, 2, 6500);
    const auto [other, otherSubs] = decathlon(2, 1, 7200);

    ASSERT_TRUE(AddTRankFieldEvents(db(), {.combinedEvents = true, .topN = 1}, true));
    EXPECT_TRUE(ui.showed("Sorting by Best Score..."));
    std::vector<std::int64_t> order;
    auto st = db().query("SELECT RESULT FROM RESULT WHERE TRANK > 1000 ORDER BY TRANK");
    while (st.step()) order.push_back(st.int64(0));
    EXPECT_EQ(order, (std::vector<std::int64_t>{other, otherSubs[2], otherSubs[0], otherSubs[1], best, bestSubs[2],
                                                bestSubs[0], bestSubs[1]}));
    EXPECT_EQ(tRank(second), 2);  // outside the top 1 of its athlete
    EXPECT_EQ(tRank(secondSubs[0]), 0);
}

}  // namespace
}  // namespace sk
