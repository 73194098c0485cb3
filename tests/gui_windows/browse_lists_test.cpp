#include "core/screens/browse_lists.h"
#include "team_database.h"

namespace sk {
namespace {

class BrowseListsTest : public test::TeamDatabaseTest {
protected:
    std::int64_t addTeam(const std::string& code) {
        db().exec("INSERT INTO TEAM (TCode, TName, TType) VALUES (?, ?, 'SCH')", code, code + " High");
        return db().lastInsertId();
    }
    void addAthlete(std::int64_t team, const std::string& last, const std::string& group, const std::string& year,
                    bool inactive = false) {
        db().exec("INSERT INTO ATHLETE (Team, Last, First, Sex, \"Group\", Class, Inactive) VALUES (?, ?, 'Pat', 'F', ?, ?, ?)",
                  team, last, group, year, inactive);
    }
    static std::vector<std::string> column(const std::vector<BrowseRow>& rows, int c) {
        std::vector<std::string> cells;
        for (const auto& row : rows) cells.push_back(std::get<std::string>(row.cells.at(static_cast<std::size_t>(c))));
        return cells;
    }
};

TEST_F(BrowseListsTest, AthletesAreNarrowedByEveryChoiceGiven) {
    const auto north = addTeam("NOR");
    const auto south = addTeam("SOU");
    addAthlete(north, "Young", "G", "FR");
    addAthlete(north, "Adams", "B", "SR", true);
    addAthlete(south, "Baker", "G", "SR");

    EXPECT_EQ(column(browseAthletes(db(), {}), AthleteLast), (std::vector<std::string>{"Adams", "Baker", "Young"}));
    EXPECT_EQ(column(browseAthletes(db(), {.teamCode = "nor"}), AthleteLast), (std::vector<std::string>{"Adams", "Young"}));
    EXPECT_EQ(column(browseAthletes(db(), {.group = "G", .schoolYear = "SR"}), AthleteLast),
              (std::vector<std::string>{"Baker"}));
    EXPECT_EQ(column(browseAthletes(db(), {.teamCode = "NOR", .activeOnly = true}), AthleteLast),
              (std::vector<std::string>{"Young"}));
    const auto rows = browseAthletes(db(), {.teamCode = "SOU"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<std::string>(rows[0].cells[AthleteTeam]), "SOU");
}

TEST_F(BrowseListsTest, MeetsNewestFirstWithinTheDatesAndMeetType) {
    addMeet("Winter Games", "2023-12-02");
    addMeet("Spring Relays", "2024-04-06");
    addMeet("County Championships", "2024-05-18");
    db().exec("UPDATE MEET SET MTYPE = 'HS' WHERE MNAME <> 'Spring Relays'");
    EXPECT_EQ(column(browseMeets(db(), {}), MeetName),
              (std::vector<std::string>{"County Championships", "Spring Relays", "Winter Games"}));
    const Date jan1{std::chrono::year{2024}, std::chrono::January, std::chrono::day{1}};
    const Date may18{std::chrono::year{2024}, std::chrono::May, std::chrono::day{18}};
    EXPECT_EQ(column(browseMeets(db(), {.since = jan1, .until = may18}), MeetName),
              (std::vector<std::string>{"County Championships", "Spring Relays"}));
    EXPECT_EQ(column(browseMeets(db(), {.meetType = "HS", .since = jan1}), MeetName),
              (std::vector<std::string>{"County Championships"}));
}

TEST_F(BrowseListsTest, TeamsCountTheirAthletes) {
    const auto north = addTeam("NOR");
    addTeam("EAS");
    addAthlete(north, "Young", "G", "FR");
    const auto rows = browseTeams(db());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::get<std::string>(rows[0].cells[TeamCode]), "EAS");
    EXPECT_EQ(std::get<std::int64_t>(rows[0].cells[TeamAthletes]), 0);
    EXPECT_EQ(std::get<std::int64_t>(rows[1].cells[TeamAthletes]), 1);
}

}  // namespace
}  // namespace sk
