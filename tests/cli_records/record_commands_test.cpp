#include <gtest/gtest.h>

#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

class RecordCommands : public ::testing::Test {
protected:
    RecordCommands() { EXPECT_EQ(test::runCli({"db", "create", file}).exitCode, 0); }

    // Runs `words` FILE `args`, with the global options `global` in front.
    test::CliResult run(std::vector<std::string> words, const std::vector<std::string>& args = {},
                        const std::vector<std::string>& global = {}) {
        words.insert(words.begin(), global.begin(), global.end());
        words.push_back(file);
        words.insert(words.end(), args.begin(), args.end());
        return test::runCli(words);
    }

    bool said(const test::CliResult& result, const std::string& message) {
        return result.err.find(message) != std::string::npos;
    }

    test::TempHome home;
    std::string file = (home / "team.mdb").string();
};

TEST_F(RecordCommands, TeamsAndAthletesWithTheChecksOfTheirWindows) {
    EXPECT_EQ(run({"team", "add"}, {"--code", "GRC", "--name", "Guelph Runners", "--type", "AGE"}).out, "team=1\n");
    EXPECT_EQ(run({"team", "list"}).out, "team\tcode\tname\ttype\n1\tGRC\tGuelph Runners\tAGE\n");

    const std::vector<std::string> ann{"--team", "grc", "--last", "O'Neil", "--first", "Ann", "--sex", "F"};
    auto withBirth = [&](const std::string& birth) {
        auto args = ann;
        args.insert(args.end(), {"--birth", birth});
        return args;
    };
    const auto noBirth = run({"athlete", "add"}, ann);
    EXPECT_EQ(noBirth.exitCode, 1);
    EXPECT_TRUE(said(noBirth, "This athlete is on a team that requires the athlete's age.\r\n"
                              "This athlete record can't be saved until a birthdate is entered."));
    const auto early = run({"athlete", "add"}, withBirth("1929-12-31"));
    EXPECT_EQ(early.exitCode, 1);
    EXPECT_TRUE(said(early, "Please use the drop-down calendar to enter dates before 1930."));
    const auto unknownTeam = run({"athlete", "add"}, {"--team", "XYZ", "--last", "A", "--first", "B", "--sex", "F"});
    EXPECT_EQ(unknownTeam.exitCode, 1);
    EXPECT_TRUE(said(unknownTeam, "You must select a team."));
    EXPECT_EQ(run({"athlete", "add"}, {"--team", "GRC", "--last", "A", "--first", "B", "--sex", "X"}).exitCode, 2);
    EXPECT_EQ(run({"athlete", "add"}, withBirth("2010-13-01")).exitCode, 2);

    EXPECT_EQ(run({"athlete", "add"}, withBirth("2010-02-03")).out, "athlete=1\n");
    const auto duplicate = run({"athlete", "add"}, withBirth("2010-02-03"), {"--no"});
    EXPECT_EQ(duplicate.exitCode, 1);
    EXPECT_TRUE(said(duplicate, "Do you want to save this Athlete's record as entered?"));
    EXPECT_EQ(run({"athlete", "add"}, withBirth("2010-02-03"), {"--yes"}).out, "athlete=2\n");

    EXPECT_EQ(run({"athlete", "list"}).out,
              "athlete\tlast\tfirst\tinitial\tsex\tteam\tbirth\n1\tO'Neil\tAnn\t\tF\tGRC\t2010-02-03\n"
              "2\tO'Neil\tAnn\t\tF\tGRC\t2010-02-03\n");
    const auto shown = run({"athlete", "show"}, {"2"});
    EXPECT_NE(shown.out.find("athlete=2\nlast=O'Neil\nfirst=Ann\n"), std::string::npos);
    EXPECT_NE(shown.out.find("birth=2010-02-03\n"), std::string::npos);
    const auto missing = run({"athlete", "show"}, {"9"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(said(missing, "Athlete not found"));

    const auto merged = run({"merge", "athlete"}, {"2", "1"}, {"--yes"});
    EXPECT_EQ(merged.exitCode, 0);
    EXPECT_TRUE(said(merged, "Merge all Athlete info, results and entries for : Ann O'Neil\r\ninto : Ann O'Neil"));
    EXPECT_EQ(run({"merge", "athlete"}, {"1", "2"}, {"--yes"}).exitCode, 1);
    EXPECT_EQ(run({"athlete", "list"}).out.find("\n2\t"), std::string::npos);
}

TEST_F(RecordCommands, MeetsCodesAndCoaches) {
    EXPECT_EQ(run({"meet", "add"}, {"--name", "County", "--start", "2024-05-18", "--kind", "CC"}).out, "meet=1\n");
    const auto duplicate = run({"meet", "add"}, {"--name", "county", "--start", "2024-05-18"});
    EXPECT_EQ(duplicate.exitCode, 1);
    EXPECT_TRUE(said(duplicate, "There is already a meet named 'county' with a start date of May 18, 2024"));
    EXPECT_EQ(run({"meet", "add"}, {"--name", "County", "--start", "2024-05-20", "--indoor"}).out, "meet=2\n");
    EXPECT_EQ(run({"meet", "list"}).out,
              "meet\tname\tstart\tend\tkind\tcourse\n2\tCounty\t2024-05-20\t\tT&F\tI\n1\tCounty\t2024-05-18\t\tCC\tO\n");
    const auto apart = run({"merge", "meet"}, {"2", "1"}, {"--yes"});
    EXPECT_EQ(apart.exitCode, 1);
    EXPECT_TRUE(said(apart, "You can't merge meets for different courses."));

    EXPECT_EQ(run({"code", "add"}, {"--type", "0", "--code", "SPR", "--desc", "Sprinters"}).exitCode, 0);
    EXPECT_EQ(run({"code", "add"}, {"--type", "0", "--code", "spr", "--desc", "Again"}).exitCode, 1);
    EXPECT_EQ(run({"code", "rename"}, {"--type", "0", "--from", "SPR", "--to", "SP"}, {"--no"}).exitCode, 1);
    EXPECT_EQ(run({"code", "rename"}, {"--type", "0", "--from", "SPR", "--to", "SP"}, {"--yes"}).exitCode, 0);
    EXPECT_NE(run({"code", "list"}).out.find("\n0\tSP\tSprinters\n"), std::string::npos);
    const auto kept = run({"code", "remove"}, {"--type", "0", "--code", "SP"}, {"--no"});
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_TRUE(said(kept, "Do you still want to remove: SP : Sprinters ?"));
    EXPECT_EQ(run({"code", "remove"}, {"--type", "0", "--code", "SP"}, {"--yes"}).exitCode, 0);
    EXPECT_EQ(run({"code", "list"}).out.find("\tSP\t"), std::string::npos);
    EXPECT_EQ(run({"code", "add"}, {"--type", "9", "--code", "X", "--desc", "Y"}).exitCode, 2);

    run({"team", "add"}, {"--code", "GRC", "--name", "Guelph Runners"});
    EXPECT_EQ(run({"coach", "add"}, {"--team", "GRC", "--last", "Head", "--primary-men", "--primary-women"}).out,
              "coach=1\n");
    const auto second = run({"coach", "add"}, {"--team", "GRC", "--last", "Other", "--primary-men", "--primary-women"});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(said(second, "There is already one other person designated as the Primary Head Coach for Head Coach"));
    EXPECT_EQ(run({"coach", "add"}, {"--team", "GRC", "--last", "Men", "--first", "Max", "--primary-men"}).exitCode, 0);
    EXPECT_EQ(run({"coach", "list"}, {"--team", "GRC"}).out,
              "coach\tlast\tfirst\tprimary\tcoaches\n1\tHead\t\tWomen and Men\tWomen and Men\n"
              "2\tMen\tMax\tMen Only\tWomen and Men\n");
}

}  // namespace
}  // namespace sk
