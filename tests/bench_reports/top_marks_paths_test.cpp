// The top marks report reads the stored ranks when the selection allows it; on a generated club
// history it must list exactly the rows that reading every mark and thinning gives.

#include <gtest/gtest.h>

#include <memory>

#include "core/app/open_database.h"
#include "core/app/options.h"
#include "core/app/session.h"
#include "core/domain/ranking.h"
#include "core/reports/top_marks_query.h"
#include "core/reports/top_marks_report.h"
#include "support/scripted_ui.h"
#include "support/team_generator.h"
#include "support/temp_home.h"

namespace sk::bench {
namespace {

using reports::TopMarksSelection;
using S = TopMarksSelection;

class TopMarksPaths : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home_ = std::make_unique<test::TempHome>();
        const auto file = *home_ / "club.mdb";
        generateTeamDatabase(file, TeamDbPlan::small(11));
        test::ScriptedUi quiet;
        ASSERT_TRUE(openDatabase(file));
        ASSERT_TRUE(ReRankAll(session().db(), false));
    }
    static void TearDownTestSuite() {
        session().reset();
        home_.reset();
    }

    // Every printed column that tells one row from another, in print order.
    std::vector<std::string> rows(const S& s, reports::TopMarksPath path) {
        test::ScriptedUi ui;
        ui.answerAll(Answer::Yes);
        EXPECT_TRUE(reports::PrepareTopMarksReport(session().db(), session().reportDb(), s, options(),
                                                   Date{std::chrono::year(2026), std::chrono::month(12), std::chrono::day(13)}, path));
        const std::string table = s.relay() ? "RMEETR" : "RMEETI";
        std::vector<std::string> out;
        auto st = session().reportDb().query("SELECT ATHLETE, SEX, LO_HI, INTEVENT, INTDIST, DISTANCE, EV_SPEC, CONVT, "
                                             "SCORE, MEETID, I_R FROM " + table + " ORDER BY rowid");
        while (st.step()) {
            std::string row;
            for (int c = 0; c < st.columnCount(); ++c) row += st.text(c) + "|";
            out.push_back(row);
        }
        return out;
    }

    static std::unique_ptr<test::TempHome> home_;
};
std::unique_ptr<test::TempHome> TopMarksPaths::home_;

TEST_F(TopMarksPaths, StoredRanksGiveTheRowsOfTheFullLoad) {
    S bestOfTeam;
    bestOfTeam.team = session().teams.front().team;
    bestOfTeam.bestOnly = true;
    S topFive;
    topFive.topN = 5;
    topFive.kind = S::Kind::IncludingRelayLegs;
    S womenTopThree;
    womenTopThree.topN = 3;
    womenTopThree.sex = "F";
    womenTopThree.inactive = true;
    S relays;
    relays.kind = S::Kind::Relay;
    relays.topN = 2;
    relays.bestOnly = true;
    for (const S& s : {bestOfTeam, topFive, womenTopThree, relays}) {
        ASSERT_EQ(reports::fastPathFor(s), reports::RankPath::Rank);
        const auto fast = rows(s, reports::TopMarksPath::Fastest);
        EXPECT_GT(fast.size(), 10u);
        EXPECT_EQ(fast, rows(s, reports::TopMarksPath::LoadAll)) << int(s.kind) << " top " << s.topN;
    }
}

}  // namespace
}  // namespace sk::bench
