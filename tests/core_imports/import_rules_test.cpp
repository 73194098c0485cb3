// The import's rules for finding what a file names in the database: athletes, meets, teams and
// results, and what it does with a file whose meet has no start date.

#include <fstream>
#include <sstream>

#include "core/interchange/vn3_writers.h"
#include "core/interchange/vn3_line.h"
#include "core_interchange/ymd.h"
#include "import_fixture.h"

namespace sk::test {
namespace {

using vn3::ymd;

// The import's messages show this day as 05/02/2026.
const Date kMeetDay = ymd(2026, 5, 2);

// Writes a team's C1 to C3 lines, athlete lines for John Smith (M) and the E1 and E2 lines of one
// 100 m final. Every call uses the same athlete, so two calls give two athletes of the same name
// on different teams.
void writeTeamWithResult(vn3::Output& out, const std::string& code, const std::string& name, int number,
                         Mark time) {
    const vn3::Team team = teamLine(code, name);
    VN3C1Record(out, team);
    VN3C2Record(out, team);
    VN3C3Record(out, team);
    VN3AthDetailRecords(out, athleteLine(number, "Smith", "John", "M"));
    VN3E1RecordResults(out, dashResult(number, "Smith", "M", time));
    VN3E2RecordResults(out, dashResult(number, "Smith", "M", time));
}

TEST_F(ImportTest, AthletesOfTheSameNameOnTwoTeamsStayApart) {
    const auto file = writeFile([](vn3::Output& out) {
        const vn3::Meet meet = meetLine("Spring Relays", kMeetDay);
        VN3B1Record(out, meet);
        VN3B2Record(out, meet);
        writeTeamWithResult(out, "EAG", "Eagles", 1, 1210);
        writeTeamWithResult(out, "HAWK", "Hawks", 2, 1250);
    });
    ui.answerAll(Answer::No);
    // Importing the file twice must neither add a third Smith nor attach a result to the other
    // team's Smith; every question is answered No.
    for (int round = 0; round < 2; ++round) {
        const ImportSummary done = import(file);
        EXPECT_TRUE(done.complete);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM ATHLETE WHERE Last = 'Smith'"), 2);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT R.ATHLETE) FROM RESULT R JOIN ATHLETE A ON A.Athlete = R.ATHLETE "
                    "AND A.Team = R.TEAM"),
              2);
    // The HAWK result keeps its own time, 1250, so the two Smiths' results did not mix.
    EXPECT_EQ(count("SELECT SCORE FROM RESULT R JOIN TEAM T ON T.Team = R.TEAM WHERE T.TCode = 'HAWK'"), 1250);
    // Each of the two results is stored with RANK 1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM RESULT WHERE RANK = 1"), 2);
}

// A meet already in the database, and the meet of the file: the same name and day are one meet
// without a question; the same day under another name asks.
struct MeetCase {
    // Meet name written in the file.
    const char* fileName;
    Answer answer;       // to "Same Meet"; Ok when no question is expected
    long long meets;     // meets afterwards
};

class MeetMatching : public ImportTest, public ::testing::WithParamInterface<MeetCase> {};

// The database already holds County Champs on kMeetDay. The answer is scripted only when a
// question is expected, and scriptDone() confirms it was used.
TEST_P(MeetMatching, SameDayMeetsAreMergedByNameOrByTheAnswer) {
    const MeetCase c = GetParam();
    db().exec("INSERT INTO MEET (MNAME, START) VALUES ('County Champs', ?)", kMeetDay);
    if (c.answer != Answer::Ok) ui.answer("as the same meet?", c.answer);
    const auto file = writeFile([&](vn3::Output& out) {
        const vn3::Meet meet = meetLine(c.fileName, kMeetDay);
        VN3B1Record(out, meet);
        VN3B2Record(out, meet);
        writeTeamWithResult(out, "EAG", "Eagles", 1, 1210);
    });
    EXPECT_TRUE(import(file).complete);
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEET"), c.meets);
    EXPECT_EQ(ui.showedContaining("There is already an existing meet with start date of: 05/02/2026  named: "
                                  "County Champs"),
              c.answer != Answer::Ok);
    // The one result lands in the file's meet only when the answer is No, and in County Champs
    // otherwise. The name is pasted into the SQL, which works because no case name holds a quote.
    EXPECT_EQ(count("SELECT COUNT(*) FROM RESULT R JOIN MEET M ON M.MEET = R.MEET WHERE M.MNAME = '" +
                    std::string(c.answer == Answer::No ? c.fileName : "County Champs") + "'"),
              1);
}

// Exact and differently cased names merge without a question; another name merges on Yes and makes
// a second meet on No.
INSTANTIATE_TEST_SUITE_P(Cases, MeetMatching,
                         ::testing::Values(MeetCase{"County Champs", Answer::Ok, 1},
                                           MeetCase{"COUNTY CHAMPS", Answer::Ok, 1},
                                           MeetCase{"Twilight Meet", Answer::Yes, 1},
                                           MeetCase{"Twilight Meet", Answer::No, 2}));

// A team code the database holds under another name: Yes adds a team under the proposed code, No
// stores the results with the team in the database.
struct TeamCase {
    // Team code written in the file, already held in the database by Harbour Athletic.
    const char* code;
    Answer answer;
    const char* resultsTeam;  // the code of the team the results went to
};

class TeamMatching : public ImportTest, public ::testing::WithParamInterface<TeamCase> {};

// Yes proposes a code ending in $. HAWK gives HAW$ and HARBR gives HARB$, with the last character
// replaced, while HB gives HB$, with one character appended.
TEST_P(TeamMatching, AnotherTeamUnderTheSameCodeIsProposedTheDollarCode) {
    const TeamCase c = GetParam();
    db().exec("INSERT INTO TEAM (TCode, TName) VALUES (?, 'Harbour Athletic')", c.code);
    ui.answer("Team Abbreviation matches, but Team Name does not", c.answer);
    const auto file = writeFile([&](vn3::Output& out) {
        const vn3::Meet meet = meetLine("Spring Relays", kMeetDay);
        VN3B1Record(out, meet);
        VN3B2Record(out, meet);
        writeTeamWithResult(out, c.code, "Hill Runners", 1, 1210);
    });
    EXPECT_TRUE(import(file).complete);
    EXPECT_TRUE(ui.scriptDone());
    // The question is shown in every case; with No the expected code is the original, so only the
    // question's fixed opening is matched.
    EXPECT_TRUE(ui.showedContaining(std::string("Yes = Create a new team with the abbreviation of ") +
                                    (c.answer == Answer::Yes ? c.resultsTeam : "")));
    auto st = db().query("SELECT T.TCode, T.TName FROM RESULT R JOIN TEAM T ON T.Team = R.TEAM");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), c.resultsTeam);
    EXPECT_EQ(st.text(1), c.answer == Answer::Yes ? "Hill Runners" : "Harbour Athletic");
    // reset() ends this read before the next import writes to the database.
    st.reset();
    // The same file again uses the team made the first time, without asking.
    if (c.answer == Answer::Yes) {
        ui.clear();
        ui.answerAll(Answer::No);  // the results already stored are kept
        EXPECT_TRUE(import(file).complete);
        EXPECT_FALSE(ui.showedContaining("Team Abbreviation matches"));
        // Two teams at the end: the original and the one made under the $ code.
        EXPECT_EQ(count("SELECT COUNT(*) FROM TEAM"), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TeamMatching,
                         ::testing::Values(TeamCase{"HAWK", Answer::Yes, "HAW$"}, TeamCase{"HB", Answer::Yes, "HB$"},
                                           TeamCase{"HARBR", Answer::Yes, "HARB$"},
                                           TeamCase{"HAWK", Answer::No, "HAWK"}));

TEST_F(ImportTest, AResultIsNeverDuplicatedAndReplacedOnlyWhenAsked) {
    // Each time gets its own file, such as R1210.TCL or R1190.TCL; the default file type 11 is
    // spelled out to reach the name argument.
    const auto fileWith = [&](Mark time) {
        return writeFile(
            [&](vn3::Output& out) {
                const vn3::Meet meet = meetLine("Spring Relays", kMeetDay);
                VN3B1Record(out, meet);
                VN3B2Record(out, meet);
                writeTeamWithResult(out, "EAG", "Eagles", 1, time);
            },
            11, "R" + std::to_string(time) + ".TCL");
    };
    ui.answerAll(Answer::No);
    EXPECT_TRUE(import(fileWith(1210)).complete);
    // With No to every question, the second time, 1190, is not stored and 1210 stays.
    const ImportSummary kept = import(fileWith(1190));
    EXPECT_EQ(kept.resultsKept, 1);
    EXPECT_EQ(kept.linesNotImported, 2);  // the E1 and E2 lines of the result kept
    EXPECT_EQ(count("SELECT SCORE FROM RESULT"), 1210);
    std::ifstream log(importLogFile());
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("A result of this athlete in this event is already stored."), std::string::npos);

    ImportOptions replace;
    // replaceResults swaps the stored result for the new one without adding a second row or meet
    // event, and SORT_ID follows the new score, 1190.
    replace.replaceResults = true;
    const ImportSummary replaced = import(fileWith(1190), replace);
    EXPECT_EQ(replaced.resultsReplaced, 1);
    EXPECT_EQ(replaced.linesNotImported, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM RESULT"), 1);
    EXPECT_EQ(count("SELECT SCORE FROM RESULT"), 1190);
    EXPECT_EQ(count("SELECT SORT_ID FROM RESULT"), 1190);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MTEVENT"), 1);
}

TEST_F(ImportTest, AMeetWithoutNameOrStartDateIsImportedAsMeetOnTheFirstOf2000) {
    const auto file = writeFile([](vn3::Output& out) {
        const vn3::Meet meet = meetLine("", std::nullopt);
        VN3B1Record(out, meet);
        VN3B2Record(out, meet);
        writeTeamWithResult(out, "EAG", "Eagles", 1, 1210);
    });
    // The meet is named MEET1 and dated 1 January 2000, and each of these defaults comes with its
    // own message.
    EXPECT_TRUE(import(file).complete);
    EXPECT_TRUE(ui.showedContaining("There is no name for one of the meets you are trying to import."));
    EXPECT_TRUE(ui.showedContaining("There is no start date found for meet: MEET1"));
    auto st = db().query("SELECT MNAME, START FROM MEET");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), "MEET1");
    EXPECT_EQ(st.date(1), ymd(2000, 1, 1));
}

TEST_F(ImportTest, MeetsOutsideTheDatesAreSkippedWithTheirResults) {
    const auto file = writeFile([](vn3::Output& out) {
        for (const auto& [name, day] : {std::pair{"Early", ymd(2026, 3, 1)}, std::pair{"Inside", kMeetDay},
                                        std::pair{"Late", ymd(2026, 9, 1)}}) {
            const vn3::Meet meet = meetLine(name, day);
            VN3B1Record(out, meet);
            VN3B2Record(out, meet);
            writeTeamWithResult(out, "EAG", "Eagles", 1, 1210);
        }
    });
    // Only meets starting from 1 April to 30 June 2026 are imported: Early (1 March) and Late (1
    // September) are skipped, and Inside (2 May) is kept.
    ImportOptions window;
    window.from = ymd(2026, 4, 1);
    window.thru = ymd(2026, 6, 30);
    ui.answerAll(Answer::No);
    const ImportSummary done = import(file, window);
    EXPECT_TRUE(done.complete);
    EXPECT_TRUE(ui.showed("Skipping Early because From Date:04/01/2026 > Meet Start Date:03/01/2026"));
    EXPECT_TRUE(ui.showed("Skipping Late because Thru Date:06/30/2026 < Meet Start Date:09/01/2026"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEET"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM RESULT"), 1);
    // The team and athlete lines written with each skipped meet are not in that count.
    EXPECT_EQ(done.linesNotImported, 8);  // B1, B2, E1, E2 of each skipped meet
}

TEST_F(ImportTest, ARecordThatFailsIsUndoneAndStopsTheImportKeepingWhatCameBefore) {
    // The trigger aborts any RESULT insert with score 4242, so the Jones result fails when it is
    // saved.
    db().exec("CREATE TRIGGER refuse BEFORE INSERT ON RESULT WHEN NEW.SCORE = 4242 "
              "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    const auto file = writeFile([](vn3::Output& out) {
        const vn3::Meet meet = meetLine("Spring Relays", kMeetDay);
        VN3B1Record(out, meet);
        VN3B2Record(out, meet);
        writeTeamWithResult(out, "EAG", "Eagles", 1, 1210);
        const vn3::Team team = teamLine("HAWK", "Hawks");
        VN3C1Record(out, team);
        VN3C2Record(out, team);
        VN3C3Record(out, team);
        VN3AthDetailRecords(out, athleteLine(2, "Jones", "Al", "M"));
        vn3::IndividualEvent line = dashResult(2, "Jones", "M", 4242);
        // A 200 m distance gives the failing result a meet event of its own, which must be undone
        // with it.
        line.DISTANCE = 200;
        VN3E1RecordResults(out, line);
        VN3E2RecordResults(out, line);
        writeTeamWithResult(out, "OWL", "Owls", 3, 1300);
    });
    // Every question is answered Cancel.
    ui.answerAll(Answer::Cancel);
    const ImportSummary done = import(file);
    EXPECT_FALSE(done.complete);
    const auto messages = ui.messages();
    // Finds the error message by its opening, then checks its parts: the file, the line number,
    // the problem line starting >>E1 and the failing step.
    const auto shown = std::find_if(messages.begin(), messages.end(), [](const std::string& text) {
        return text.starts_with("Processing error on Event Records.");
    });
    ASSERT_NE(shown, messages.end());
    EXPECT_NE(shown->find("File processing error for file: "), std::string::npos);
    EXPECT_NE(shown->find("The error is on line: "), std::string::npos);
    EXPECT_NE(shown->find("The problem line is listed below in two parts: \r\n>>E1"), std::string::npos);
    EXPECT_NE(shown->find("Problem: basImpCL.SaveResult: "), std::string::npos);
    EXPECT_TRUE(ui.showed(" Import Incomplete "));
    // Before the failing record: stored; the record itself: undone (its new meet event too);
    // after it: not reached.
    EXPECT_EQ(count("SELECT COUNT(*) FROM RESULT"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MTEVENT"), 1);
    // Jones's athlete lines come before the failing E1 line, so Jones stays; OWL comes after it
    // and is never read.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ATHLETE WHERE Last = 'Jones'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEAM WHERE TCode = 'OWL'"), 0);
    // The one result kept is still ranked.
    EXPECT_EQ(count("SELECT RANK FROM RESULT"), 1);
}

// A Z9 line and an E1 result with no meet lines before it are both logged as not imported, yet the
// import completes.
TEST_F(ImportTest, LinesNotImportedGoToTheLogAndTheStopKeepsWhatWasStored) {
    const auto file = writeFile([](vn3::Output& out) {
        vn3::LineBuilder unknown("Z9");
        unknown.text(3, 20, "not an import line");
        out.write({unknown.finish()});
        VN3E1RecordResults(out, dashResult(7, "Nobody", "M", 1200));
    });
    ui.answer("Not all data was imported.  Do you want to view the exception report?", Answer::Yes);
    const ImportSummary done = import(file);
    EXPECT_TRUE(done.complete);
    EXPECT_TRUE(done.viewExceptions);
    EXPECT_TRUE(ui.showed(" Import Successful "));
    std::ifstream log(importLogFile());
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_TRUE(text.str().starts_with("Line 2: This kind of line is not imported.\nZ9not an import line"));
    EXPECT_NE(text.str().find("Line 3: The result's meet was not imported.\nE1"), std::string::npos);

    // A second ScriptedUi that cancels the progress is used to stop the next import of the same
    // file.
    ScriptedUi stopping;
    stopping.cancelProgress();
    const ImportSummary stopped = import(file);
    EXPECT_FALSE(stopped.complete);
    EXPECT_TRUE(stopping.showed("Import aborted by user."));
    // The log of the stopped import starts empty.
    EXPECT_EQ(std::filesystem::file_size(importLogFile()), 0u);
}

}  // namespace
}  // namespace sk::test
