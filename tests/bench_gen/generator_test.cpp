// The generator of Team databases: the rows it promises, the same rows for the same seed, rows
// the program itself could have written, and every kind of result the benchmarks need.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>

#include "core/app/open_database.h"
#include "core/app/session.h"
#include "core/domain/marks.h"
#include "support/content_digest.h"
#include "support/scripted_ui.h"
#include "support/team_generator.h"
#include "support/temp_home.h"

namespace sk::bench {
namespace {

// One small database for the whole suite: building it is the slow part.
class GeneratedDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home_ = std::make_unique<test::TempHome>();
        file_ = *home_ / "club.mdb";
        counts_ = generateTeamDatabase(file_, TeamDbPlan::small(7));
    }
    static void TearDownTestSuite() {
        session().reset();
        home_.reset();
    }
    void SetUp() override { db_ = Database::open(file_, session().password(), OpenMode::Shared); }

    std::int64_t count(const std::string& sql) { return db_.scalarInt(sql).value_or(-1); }

    static std::unique_ptr<test::TempHome> home_;
    static std::filesystem::path file_;
    static TeamDbCounts counts_;
    Database db_;
};
std::unique_ptr<test::TempHome> GeneratedDatabase::home_;
std::filesystem::path GeneratedDatabase::file_;
TeamDbCounts GeneratedDatabase::counts_;

TEST_F(GeneratedDatabase, HoldsExactlyTheRowsItReports) {
    EXPECT_EQ(counts_.results, 10'000);
    EXPECT_EQ(count("SELECT count(*) FROM RESULT"), counts_.results);
    EXPECT_EQ(count("SELECT count(*) FROM ATHLETE"), counts_.athletes);
    EXPECT_EQ(count("SELECT count(*) FROM TEAM"), counts_.teams);
    EXPECT_EQ(count("SELECT count(*) FROM MEET"), counts_.meets);
    EXPECT_EQ(count("SELECT count(*) FROM MTEVENT"), counts_.meetEvents);
    EXPECT_EQ(count("SELECT count(*) FROM RELAY"), counts_.relays);
    EXPECT_EQ(count("SELECT count(*) FROM SPLITS"), counts_.splits);
    // Results spread over the seasons, not piled into the last one.
    EXPECT_GT(count("SELECT count(DISTINCT substr(START, 1, 4)) FROM MEET"), 2);
    EXPECT_LT(count("SELECT count(*) FROM RESULT JOIN MEET USING (MEET) WHERE START >= '2024-01-01'"), 6'000);
}

TEST_F(GeneratedDatabase, OpensAsATeamDatabase) {
    db_.close();
    test::ScriptedUi ui;
    ASSERT_TRUE(openDatabase(file_));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(session().teams.size(), std::size_t(counts_.teams));
    CloseCurrentDB();
}

// Each query counts rows the program could not have written; every count must be 0.
TEST_F(GeneratedDatabase, RowsAreWellFormed) {
    const std::vector<std::pair<const char*, const char*>> violations{
        {"result of a meet event of another meet",
         "SELECT count(*) FROM RESULT r LEFT JOIN MTEVENT e ON e.MTEVENT = r.MTEVENT "
         "WHERE e.MEET IS NOT r.MEET"},
        {"result whose event, unit or note differ from its meet event",
         "SELECT count(*) FROM RESULT r JOIN MTEVENT e ON e.MTEVENT = r.MTEVENT WHERE r.EVENT <> e.EVENT "
         "OR r.MARK_YD <> e.EVENT_YM OR COALESCE(r.EV_SPEC, '') <> e.EV_SPEC OR (r.I_R <> 'N' AND r.DISTANCE <> e.DISTANCE)"},
        {"result kind that does not fit its meet event",
         "SELECT count(*) FROM RESULT r JOIN MTEVENT e ON e.MTEVENT = r.MTEVENT "
         "WHERE (r.I_R = 'I') <> (e.I_R = 'I')"},
        {"athlete missing, or of the other sex than the event",
         "SELECT count(*) FROM RESULT r JOIN MTEVENT e ON e.MTEVENT = r.MTEVENT LEFT JOIN ATHLETE a "
         "ON a.Athlete = r.ATHLETE WHERE r.I_R IN ('I', 'N') AND (a.Sex IS NULL OR a.Sex <> e.SEX OR a.Team <> r.TEAM)"},
        {"special result with a mark, or a result without one",
         "SELECT count(*) FROM RESULT WHERE (NT > 0) = (SCORE <> 0)"},
        {"time not positive, or field mark or points not negative",
         "SELECT count(*) FROM RESULT WHERE NT = 0 AND ((DISTANCE > 0) <> (SCORE > 0))"},
        {"English mark off the quarter inch",
         "SELECT count(*) FROM RESULT WHERE NT = 0 AND DISTANCE = 0 AND MARK_YD = 'E' AND (-SCORE) % 25 <> 0"},
        {"hand time off the tenth", "SELECT count(*) FROM RESULT WHERE TIMING = 'H' AND SCORE % 10 <> 0"},
        {"relay result without its relay team",
         "SELECT count(*) FROM RESULT r LEFT JOIN RELAY y ON y.RELAY = r.ATHLETE JOIN MTEVENT e "
         "ON e.MTEVENT = r.MTEVENT WHERE r.I_R = 'R' AND (y.MEET IS NOT r.MEET OR y.TEAM <> r.TEAM "
         "OR y.SEX <> e.SEX OR y.DISTANCE <> r.DISTANCE)"},
        {"relay leg of a runner not named in a relay team of that event",
         "SELECT count(*) FROM RESULT n WHERE n.I_R = 'N' AND NOT EXISTS (SELECT 1 FROM RESULT r JOIN RELAY y "
         "ON y.RELAY = r.ATHLETE WHERE r.I_R = 'R' AND r.MTEVENT = n.MTEVENT AND n.ATHLETE IN "
         "(y.\"ATH(1)\", y.\"ATH(2)\", y.\"ATH(3)\", y.\"ATH(4)\"))"},
        {"relay legs that do not add up to the relay's time",
         "SELECT count(*) FROM RESULT r JOIN RELAY y ON y.RELAY = r.ATHLETE WHERE r.I_R = 'R' AND (SELECT sum(n.SCORE) "
         "FROM RESULT n WHERE n.I_R = 'N' AND n.MTEVENT = r.MTEVENT AND n.ATHLETE IN (y.\"ATH(1)\", y.\"ATH(2)\", "
         "y.\"ATH(3)\", y.\"ATH(4)\")) <> r.SCORE"},
        {"sub-event result not tied to the athlete's total of the same meet",
         "SELECT count(*) FROM RESULT s JOIN MTEVENT e ON e.MTEVENT = s.MTEVENT LEFT JOIN RESULT t "
         "ON t.RESULT = s.MultiResultID WHERE e.MultiEventID IS NOT NULL AND (t.ATHLETE IS NOT s.ATHLETE "
         "OR t.MEET <> s.MEET OR t.MTEVENT <> e.MultiEventID)"},
        {"combined-event total not tied to itself",
         "SELECT count(*) FROM RESULT WHERE EVENT BETWEEN 23 AND 30 AND MultiResultID IS NOT RESULT"},
        {"split of a missing result", "SELECT count(*) FROM SPLITS WHERE SplitID NOT IN (SELECT RESULT FROM RESULT)"},
        {"splits out of order",
         "SELECT count(*) FROM SPLITS a JOIN SPLITS b ON b.SplitID = a.SplitID AND b.SplitIndex = a.SplitIndex + 1 "
         "WHERE b.Split <= a.Split"},
        {"last split other than the finish",
         "SELECT count(*) FROM RESULT r JOIN SPLITS s ON s.SplitID = r.RESULT WHERE s.SplitIndex = "
         "(SELECT max(SplitIndex) FROM SPLITS WHERE SplitID = r.RESULT) AND s.Split <> r.SCORE"},
        {"wind reading where the program refuses one",
         "SELECT count(*) FROM RESULT WHERE WIND IS NOT NULL AND WIND <> 'NWI' AND NOT "
         "(EVENT IN (11, 12) OR (EVENT IN (1, 5) AND DISTANCE BETWEEN 1 AND 200))"},
        {"wind reading not written as the program writes it",
         "SELECT count(*) FROM RESULT WHERE WIND IS NOT NULL AND WIND <> 'NWI' AND WIND NOT GLOB '[+-][0-9].[0-9]'"},
        {"meet event numbered twice", "SELECT count(*) FROM (SELECT 1 FROM MTEVENT GROUP BY MEET, MTEV, MTEVX HAVING count(*) > 1)"},
    };
    for (const auto& [what, sql] : violations) EXPECT_EQ(count(sql), 0) << what;
}

// Every stored mark shows as a text that reads back as the same mark, and carries the comparison
// key the program gives it.
TEST_F(GeneratedDatabase, MarksReadBackAndCarryTheirKeys) {
    test::ScriptedUi ui;
    auto rows = db_.query("SELECT I_R, SCORE, EVENT, DISTANCE, MARK_YD, COALESCE(TIMING, ''), SORT_ID FROM RESULT WHERE NT = 0");
    int checked = 0;
    while (rows.step()) {
        const std::string kind = rows.text(0), unit = rows.text(4), timing = rows.text(5);
        const auto score = Mark(rows.integer(1));
        const int event = rows.integer(2), distance = rows.integer(3);
        const std::string shown = FormatMark(score, event, unit);
        const auto read = ParseMark(shown, event, distance, unit);
        ASSERT_TRUE(read) << shown;
        EXPECT_EQ(read->mark, score) << shown;
        const std::int64_t key = kind == "N" ? score : ResultSortKey(score, timing, unit, event, distance, {});
        EXPECT_EQ(rows.int64(6), key) << kind << " " << shown;
        ++checked;
    }
    EXPECT_GT(checked, 9'000);
    EXPECT_TRUE(ui.messages().empty());
}

// The engine's ranks the generator leaves are those of the ranking rule: within an athlete's
// results of one event (races also by distance and unit), ordered by special code and key, equal
// keys share a rank and the next one skips; special results and no marks rank 9999.
TEST_F(GeneratedDatabase, IndividualResultsAreRanked) {
    struct Row {
        std::int64_t athlete, distance, event;
        std::string unit, note;
        int special;
        std::int64_t key, rank, score;
    };
    std::vector<Row> rows;
    auto st = db_.query("SELECT ATHLETE, DISTANCE, EVENT, MARK_YD, lower(COALESCE(EV_SPEC, '')), NT, SORT_ID, RANK, "
                        "SCORE FROM RESULT WHERE I_R = 'I'");
    while (st.step())
        rows.push_back({st.int64(0), st.int64(1), st.int64(2), st.int64(1) > 0 ? st.text(3) : "", st.text(4),
                        st.integer(5), st.int64(6), st.int64(7), st.int64(8)});
    const auto group = [](const Row& r) { return std::tie(r.athlete, r.distance, r.event, r.unit, r.note); };
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        return std::tuple_cat(group(a), std::tie(a.special, a.key)) < std::tuple_cat(group(b), std::tie(b.special, b.key));
    });
    std::int64_t rank = 0, ties = 0;
    int multiple = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        if (i == 0 || group(r) != group(rows[i - 1])) rank = 1, ties = 0;
        else if (r.key != rows[i - 1].key) rank += 1 + ties, ties = 0;
        else ++ties;
        const std::int64_t expected = r.special > 0 || r.score == 0 ? 9999 : rank;
        ASSERT_EQ(r.rank, expected) << "athlete " << r.athlete << " event " << r.event << " key " << r.key;
        multiple += expected > 1 && expected < 9999;
    }
    EXPECT_GT(multiple, 2'000);  // most athletes have several results in their events
}

// The benchmarks need every kind of row a club's database holds.
TEST_F(GeneratedDatabase, HoldsEveryKindOfResult) {
    const std::vector<std::pair<const char*, const char*>> kinds{
        {"automatic times", "SELECT count(*) FROM RESULT WHERE TIMING = 'A'"},
        {"hand times", "SELECT count(*) FROM RESULT WHERE TIMING = 'H' AND I_R = 'I'"},
        {"metric field marks", "SELECT count(*) FROM RESULT WHERE DISTANCE = 0 AND EVENT < 23 AND MARK_YD = 'M' AND SCORE < 0"},
        {"English field marks", "SELECT count(*) FROM RESULT WHERE DISTANCE = 0 AND MARK_YD = 'E' AND SCORE < 0"},
        {"races in yards", "SELECT count(*) FROM RESULT WHERE DISTANCE > 0 AND EVENT <> 3 AND MARK_YD = 'E'"},
        {"Mile Run", "SELECT count(*) FROM RESULT WHERE EVENT = 3 AND SCORE > 0"},
        {"combined-event totals", "SELECT count(*) FROM RESULT WHERE EVENT BETWEEN 23 AND 30 AND SCORE < 0"},
        {"combined-event sub-events", "SELECT count(*) FROM RESULT WHERE MultiResultID <> RESULT"},
        {"wind readings", "SELECT count(*) FROM RESULT WHERE WIND GLOB '[+-]*'"},
        {"no wind information", "SELECT count(*) FROM RESULT WHERE WIND = 'NWI'"},
        {"disqualified", "SELECT count(*) FROM RESULT WHERE NT = 1"},
        {"fouls and false starts", "SELECT count(*) FROM RESULT WHERE NT = 2"},
        {"scratches", "SELECT count(*) FROM RESULT WHERE NT = 3"},
        {"no marks", "SELECT count(*) FROM RESULT WHERE NT = 4"},
        {"did not finish", "SELECT count(*) FROM RESULT WHERE NT = 5"},
        {"exhibition", "SELECT count(*) FROM RESULT WHERE EX = 'X'"},
        {"prelims", "SELECT count(*) FROM RESULT WHERE F_P = 'P'"},
        {"relay results", "SELECT count(*) FROM RESULT WHERE I_R = 'R' AND NT = 0"},
        {"relay legs", "SELECT count(*) FROM RESULT WHERE I_R = 'N'"},
        {"splits of races", "SELECT count(DISTINCT SplitID) FROM SPLITS JOIN RESULT ON RESULT = SplitID WHERE I_R = 'I'"},
        {"splits of relays", "SELECT count(DISTINCT SplitID) FROM SPLITS JOIN RESULT ON RESULT = SplitID WHERE I_R = 'R'"},
        {"notes on events", "SELECT count(*) FROM RESULT WHERE EV_SPEC = 'JV'"},
        {"cross-country races", "SELECT count(*) FROM RESULT WHERE EV_SPEC = 'XC'"},
        {"notes left unset", "SELECT count(*) FROM RESULT WHERE EV_SPEC IS NULL"},
        {"ties", "SELECT count(*) FROM (SELECT 1 FROM RESULT WHERE I_R = 'I' AND NT = 0 GROUP BY ATHLETE, EVENT, "
                 "DISTANCE, SORT_ID HAVING count(*) > 1)"},
        {"places and points", "SELECT count(*) FROM RESULT WHERE PLACE = 1 AND POINTS = 1000"},
        {"age-group events", "SELECT count(*) FROM RESULT JOIN MTEVENT USING (MTEVENT) WHERE LO_HI <> 99"},
        {"indoor meets", "SELECT count(*) FROM MEET WHERE OUT_DOOR = 'I'"},
        {"cross-country meets", "SELECT count(*) FROM MEET WHERE MEET_KIND = 'C'"},
        {"inactive athletes", "SELECT count(*) FROM ATHLETE WHERE Inactive = 1"},
    };
    for (const auto& [what, sql] : kinds) EXPECT_GT(count(sql), 0) << what;
}

TEST(Generator, SameSeedSameRowsOtherSeedOtherRows) {
    test::TempHome home;
    const auto digestOf = [&](const std::string& name, std::uint64_t seed) {
        TeamDbPlan plan = TeamDbPlan::small(seed);
        plan.results = 2'000;
        generateTeamDatabase(home / name, plan);
        return contentDigest(home / name, session().password());
    };
    const auto first = digestOf("a.mdb", 11);
    EXPECT_EQ(digestOf("b.mdb", 11), first);
    EXPECT_NE(digestOf("c.mdb", 12), first);
    session().reset();
}

TEST(Generator, UnrankedLeavesEveryRankAtZeroAndRefusesAnImpossiblePlan) {
    test::TempHome home;
    TeamDbPlan plan = TeamDbPlan::small();
    plan.results = 500;
    plan.ranked = false;
    generateTeamDatabase(home / "club.mdb", plan);
    auto db = Database::open(home / "club.mdb", session().password());
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM RESULT WHERE RANK <> 0"), 0);
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM RESULT"), 500);
    db.close();
    plan.seasons = 0;
    EXPECT_THROW(generateTeamDatabase(home / "none.mdb", plan), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(home / "none.mdb"));
    session().reset();
}

}  // namespace
}  // namespace sk::bench
