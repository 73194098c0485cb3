#include <gtest/gtest.h>

#include "core/app/open_database.h"
#include "core/app/options.h"
#include "core/app/session.h"
#include "core/db/database.h"
#include "core/domain/standard_files.h"
#include "core/domain/standard_lookup.h"
#include "support/fresh_session.h"
#include "support/scripted_ui.h"

namespace sk {
namespace {

class StandardFilesTest : public test::FreshSession {
protected:
    StandardFilesTest() { EXPECT_TRUE(createDatabase(home / "team.mdb")); }
    Database& db() { return session().db(); }

    void makeFile(const std::string& name, ListGrouping grouping = ListGrouping::AgeGroups, bool betterThan = true) {
        ASSERT_TRUE(CreateStandardFile(db(), {name, name + " standard", listGroupingCode(grouping), betterThan}));
    }
    void addRow(const std::string& file, StandardRow row) { ASSERT_TRUE(AddStandardRow(db(), file, std::move(row))); }

    static StandardRow hundred(Mark score, int lo = 0, int hi = 99) {
        return {.loAge = lo, .hiAge = hi, .score = score, .distance = 100, .event = 1, .sex = "M"};
    }
    static StandardQuery hundredMark(Mark mark, std::optional<int> age = std::nullopt) {
        return {.mark = mark, .sex = "M", .distance = 100, .event = 1, .age = age};
    }

    test::ScriptedUi ui;
};

TEST_F(StandardFilesTest, BetterThanAndWorseThanMeetAtTheStandardMark) {
    makeFile("BT", ListGrouping::Open, true);
    makeFile("WT", ListGrouping::Open, false);
    addRow("BT", hundred(1250));
    addRow("WT", hundred(1250));
    const auto better = OpenStandards(db(), "BT");
    const auto worse = OpenStandards(db(), "WT");
    struct Case {
        Mark mark;
        std::string better, worse;
    } cases[] = {{1250, "BT", "    "}, {1251, "    ", "WT"}, {1100, "BT", "    "}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetStandard(better, hundredMark(c.mark)), c.better) << c.mark;
        EXPECT_EQ(GetStandard(worse, hundredMark(c.mark)), c.worse) << c.mark;
    }
    EXPECT_EQ(GetStandard(better, hundredMark(0)), "") << "no mark meets nothing";
}

TEST_F(StandardFilesTest, AgeLookUpTakesTheRangeHoldingTheAgeAndRelaysTheirExactRange) {
    makeFile("AG");
    addRow("AG", hundred(1300, 13, 14));
    addRow("AG", hundred(1200, 15, 16));
    addRow("AG", hundred(1150, 0, 99));
    auto relay = hundred(5000, 15, 16);
    relay.ir = "R";
    addRow("AG", relay);
    relay.loAge = 13;
    relay.hiAge = 16;
    relay.score = 5200;
    addRow("AG", relay);
    const auto set = OpenStandards(db(), "AG");
    EXPECT_EQ(GetStandard(set, hundredMark(1250, 15)), "    ") << "age 15 uses 15-16 (12.00)";
    EXPECT_EQ(GetStandard(set, hundredMark(1250, 13)), "AG") << "age 13 uses 13-14 (13.00)";
    EXPECT_EQ(GetStandard(set, hundredMark(1160, std::nullopt)), "    ") << "no age counts as 99: 0-99";
    auto relayMark = hundredMark(5100, 1316);
    relayMark.relay = true;
    EXPECT_EQ(GetStandard(set, relayMark), "AG") << "13-16 relay: 52.00, not 15-16's 50.00";
    relayMark.age = 1516;
    EXPECT_EQ(GetStandard(set, relayMark), "    ");
    relayMark.age = 1416;
    EXPECT_EQ(GetStandard(set, relayMark), "") << "no relay row of that range";
}

TEST_F(StandardFilesTest, RowWithoutNoteServesAnEventWithANoteItHasNoRowFor) {
    makeFile("NT", ListGrouping::Open);
    auto plain = hundred(1250);
    plain.event = 5;
    addRow("NT", plain);
    auto low = plain;
    low.evSpec = "30in";
    low.score = 1400;
    addRow("NT", low);
    const auto set = OpenStandards(db(), "NT");
    auto query = hundredMark(1300);
    query.event = 5;
    query.evSpec = "33in";
    EXPECT_EQ(GetStandard(set, query), "    ") << "33in has no row of its own: the plain row (12.50)";
    query.evSpec = "30in";
    EXPECT_EQ(GetStandard(set, query), "NT") << "30in has its own row (14.00)";
}

TEST_F(StandardFilesTest, MetricFieldMarkFindsAnEnglishStandardAndConvertsIt) {
    makeFile("SP", ListGrouping::Open);
    // 40-00 in hundredths of an inch; 12.20 m is 40-00.31, 12.19 m is 39-11.91.
    addRow("SP", {.score = -48000, .distance = 0, .event = 13, .sex = "M", .english = "E"});
    const auto set = OpenStandards(db(), "SP");
    StandardQuery put{.mark = -1220, .unit = "M", .sex = "M", .distance = 0, .event = 13};
    EXPECT_EQ(GetStandard(set, put), "SP");
    put.mark = -1219;
    EXPECT_EQ(GetStandard(set, put), "    ");
    // A race is looked up in its own unit only.
    addRow("SP", {.score = 1250, .distance = 100, .event = 1, .sex = "M", .english = "E"});
    EXPECT_EQ(GetStandard(OpenStandards(db(), "SP"), hundredMark(1200)), "");
}

TEST_F(StandardFilesTest, DivisionAndBracketLookUpsFallBackToRowsWithoutTheirNote) {
    makeFile("DV", ListGrouping::Division);
    auto row = hundred(1250);
    row.division = "JV";
    addRow("DV", row);
    makeFile("BR", ListGrouping::Bracket);
    row.bracket = 2;
    row.score = 1300;
    addRow("BR", row);
    auto query = hundredMark(1280, 15);
    query.evSpec = "x";
    query.division = "jv";
    EXPECT_EQ(GetStandard(OpenStandards(db(), "DV"), query), "    ");
    query.division = "V";
    EXPECT_EQ(GetStandard(OpenStandards(db(), "DV"), query), "") << "a division row serves only its division";
    query.bracket = 2;
    EXPECT_EQ(GetStandard(OpenStandards(db(), "BR"), query), "BR");
    query.bracket = 3;
    EXPECT_EQ(GetStandard(OpenStandards(db(), "BR"), query), "");
}

TEST_F(StandardFilesTest, MultipleStandardsReportTheHardestStandardMet) {
    makeFile("A", ListGrouping::Open);
    makeFile("B", ListGrouping::Open, false);  // "better than" plays no part in the set
    addRow("A", hundred(1200));
    addRow("B", hundred(1250));
    ASSERT_TRUE(SaveMultipleStandards(db(), {"B", "A"}));
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM OPTIONS WHERE STAN1 = 'B' AND STAN2 = 'A' AND STAN3 = ''"), 1);
    const auto set = OpenStandards(db(), "MULT");
    ASSERT_EQ(set.files.size(), 2u);
    EXPECT_EQ(GetStandard(set, hundredMark(1190)), "A");
    EXPECT_EQ(GetStandard(set, hundredMark(1220)), "B");
    EXPECT_EQ(GetStandard(set, hundredMark(1260)), "");

    EXPECT_FALSE(SaveMultipleStandards(db(), {"A", "B", "A", "B", "A", "B"}));
    EXPECT_TRUE(ui.showed("You may only select 5 Standards."));
    EXPECT_EQ(options().stan[0], "B") << "a refused choice keeps the one saved";
}

TEST_F(StandardFilesTest, CreateRefusesBadNamesWithTheirMessages) {
    makeFile("OK");
    struct Case {
        std::string name;
        std::string grouping;
        std::string message;
    } cases[] = {
        {"mult", "A", "MULT is a reserved Standard name for Multiple Standards.\r\nPlease use another name for your Standard."},
        {"  ", "A", "You must supply a name for the standard."},
        {"A;B", "A", "A standard name holds up to four letters, digits or \"_\" and does not start with a digit."},
        {"ABCDE", "A", "A standard name holds up to four letters, digits or \"_\" and does not start with a digit."},
        {"1AB", "A", "A standard name holds up to four letters, digits or \"_\" and does not start with a digit."},
        {"NEW", "", "Please select the Event Age Grouping for this Standard."},
        {"ok", "A", "ok already exists."},
        {"MEET", "A", "MEET already exists."},
    };
    for (const auto& c : cases) {
        ui.clear();
        EXPECT_FALSE(CreateStandardFile(db(), {c.name, "", c.grouping, true})) << c.name;
        EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message}) << c.name;
    }
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM STDNAME"), 1);
    EXPECT_TRUE(db().tableExists("MEET"));
}

TEST_F(StandardFilesTest, RowChecksDuplicatesCopyAndDelete) {
    makeFile("SRC");
    struct Case {
        StandardRow row;
        std::string message;
    } cases[] = {
        {{.score = 1200, .distance = 100, .event = 1}, "Please select a sex for the standard."},
        {{.score = 1200, .distance = 100, .event = 0, .sex = "M"}, "Please select an Event for the Standard."},
        {{.score = 1200, .distance = 0, .event = 1, .sex = "M"}, "Please select a Distance for the Standard."},
        {{.loAge = 0, .hiAge = 0, .score = 1200, .distance = 100, .event = 1, .sex = "M"}, "Please set the Age Group."},
        {{.score = 1200, .distance = 100, .event = 1, .sex = "Q"}, "Please select a Gender"},
        {{.loAge = 15, .hiAge = 13, .score = 1200, .distance = 100, .event = 1, .sex = "M"},
         "High Age must be greater than Low Age."},
    };
    for (const auto& c : cases) {
        ui.clear();
        EXPECT_FALSE(AddStandardRow(db(), "SRC", c.row));
        EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message});
    }
    addRow("SRC", hundred(1200, 13, 14));
    addRow("SRC", hundred(1150, 15, 16));
    ui.clear();
    EXPECT_FALSE(AddStandardRow(db(), "SRC", hundred(1100, 13, 14)));
    EXPECT_TRUE(ui.showed("That times standard already exists."));

    makeFile("DST");
    ASSERT_EQ(CopyStandards(db(), "SRC", "DST"), 2);
    EXPECT_TRUE(ui.showed("2 standards copied."));
    EXPECT_EQ(LoadStandardRows(db(), "DST").size(), 2u);
    makeFile("NONE");
    EXPECT_FALSE(CopyStandards(db(), "NONE", "DST"));
    EXPECT_TRUE(ui.showed("No standards available to copy in selected file."));

    ui.answer("Time Standard ?", Answer::No);
    EXPECT_FALSE(DeleteStandardFile(db(), "DST"));
    EXPECT_TRUE(db().tableExists("DST"));
    ui.answer("Are you sure you want to delete the [DST] Time Standard ?", Answer::Yes);
    EXPECT_TRUE(DeleteStandardFile(db(), "DST"));
    EXPECT_FALSE(db().tableExists("DST"));
    EXPECT_FALSE(findStandardFile(db(), "DST"));
    EXPECT_TRUE(OpenStandards(db(), "DST").files.empty());
}

}  // namespace
}  // namespace sk
