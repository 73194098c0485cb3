// Files exported from a club's database, imported into a new one, read back the same when the new
// database exports them again; the results rank the same.

#include "core/app/open_database.h"
#include "core/app/session.h"
#include "core/backup/zip_archive.h"
#include "core/domain/ranking.h"
#include "core/interchange/vn3_export.h"
#include "core/interchange/vn3_file_check.h"
#include "core/interchange/vn3_import.h"
#include <algorithm>
#include <tuple>

#include "core_exports/export_fixture.h"

namespace sk::test {
namespace {
namespace fs = std::filesystem;

// Each result's owner (athlete's or relay team's name), event, round, mark, special code, place,
// points, wind (relay lines carry none), exhibition flag, rank and relay runners, in one comparable
// text per result.
std::vector<std::string> resultsAsText(Database& db) {
    // The owner is the athlete's "Last First" or the team code with the relay letter, and the
    // runners are the last names found in the relay's eight ATH columns. Matching the meet by
    // name, and ordering by the first five columns rather than by key, keeps the rows comparable
    // between two databases whose keys differ.
    auto st = db.query(
        "SELECT COALESCE(A.Last || ' ' || A.First, T.TCode || ' ' || L.LETTER), R.I_R, R.EVENT, R.DISTANCE, R.F_P, "
        "R.SCORE, R.NT, R.PLACE, R.POINTS, CASE WHEN R.I_R = 'I' THEN R.WIND END, R.EX, R.TIMING, R.MARK_YD, R.RANK, "
        "(SELECT GROUP_CONCAT(X.Last, ',') FROM ATHLETE X WHERE X.Athlete IN (L.\"ATH(1)\", L.\"ATH(2)\", "
        "L.\"ATH(3)\", L.\"ATH(4)\", L.\"ATH(5)\", L.\"ATH(6)\", L.\"ATH(7)\", L.\"ATH(8)\")) "
        "FROM RESULT R LEFT JOIN ATHLETE A ON A.Athlete = R.ATHLETE AND R.I_R = 'I' "
        "LEFT JOIN RELAY L ON L.RELAY = R.ATHLETE AND R.I_R = 'R' LEFT JOIN TEAM T ON T.Team = L.TEAM "
        "JOIN MEET M ON M.MEET = R.MEET WHERE M.MNAME LIKE 'St. John%' ORDER BY 1, 2, 3, 4, 5");
    std::vector<std::string> rows;
    while (st.step()) {
        std::string row;
        // Each column's text is followed by a bar, so a row reads like
        // "owner|I|event|distance|round|..." and rows compare as whole strings.
        for (int c = 0; c < st.columnCount(); ++c) row += st.text(c) + "|";
        rows.push_back(row);
    }
    return rows;
}

// The athletes of a file are numbered in the order the export meets them, which follows the keys
// of the database: the records compare without their numbers, in name order.
void withoutNumbers(ReadBack& back) {
    // Zeroes the number in every athlete, individual event line and relay leg. It then sorts
    // athletes by "Last,First" and events by last name, event, distance and round; relays keep
    // their file order.
    for (auto& athlete : back.athletes) athlete.AthleteNo = 0;
    for (auto& event : back.events) event.AthleteNo = 0;
    for (auto& relay : back.relays)
        for (auto& leg : relay.legs) leg.AthleteNo = 0;
    std::ranges::sort(back.athletes, {}, [](const vn3::Athlete& a) { return a.Last + "," + a.First; });
    std::ranges::sort(back.events, {}, [](const vn3::IndividualEvent& e) {
        return std::tuple(e.Last, e.EVENT, e.DISTANCE, e.F_P);
    });
}

class ImportRoundTrip : public ExportTest {
protected:
    // Extracts the zip's first member into a new folder under home and returns its path;
    // entries().at(0) throws on an empty zip.
    fs::path unpack(const fs::path& zip, const std::string& into) {
        auto reader = backup::ZipReader::open(zip);
        EXPECT_TRUE(reader);
        const fs::path folder = home / into;
        fs::create_directories(folder);
        auto file = reader->extract(reader->entries().at(0).name, folder);
        EXPECT_TRUE(file);
        return *file;
    }

    // Checks the file and imports it with competitor numbers on; the import must complete with
    // every line taken.
    void importInto(const fs::path& file, ImportMode mode) {
        const auto checked = VN3FileCheck(file, vn3::ImportKind::Results);
        ASSERT_TRUE(checked);
        ImportOptions options;
        options.competitorNumbers = true;
        const ImportSummary done = VN3Import(db(), *checked, file, mode, options);
        EXPECT_TRUE(done.complete);
        EXPECT_EQ(done.linesNotImported, 0);
    }
};

TEST_F(ImportRoundTrip, RosterAndResultsComeBackTheSame) {
    // Ranks are computed before the export, so the rank column of the first snapshot holds current
    // values.
    ASSERT_TRUE(ReRankAll(db(), false));
    const auto roster = ExportAthletes(db(), {}, folder);
    const auto results = ExportResults(db(), meet, {}, folder);
    ASSERT_TRUE(roster && results);
    ReadBack rosterBefore = readZip(*roster);
    ReadBack resultsBefore = readZip(*results);
    // Snapshot of the results as text, taken before the copy is created.
    const auto ranksBefore = resultsAsText(db());

    const fs::path rosterFile = unpack(*roster, "roster"), resultsFile = unpack(*results, "results");
    ASSERT_TRUE(createDatabase(home / "copy.mdb"));
    // The roster file is imported in Roster mode, then the results file in Results mode.
    importInto(rosterFile, ImportMode::Roster);
    importInto(resultsFile, ImportMode::Results);

    // The copy's results must match the snapshot field for field, ranks included.
    EXPECT_EQ(resultsAsText(db()), ranksBefore);
    // The meet is found in the copy by name, so the second export does not depend on the original
    // meet's key.
    const auto meetKey = db().scalarInt("SELECT MEET FROM MEET WHERE MNAME LIKE 'St. John%'");
    ASSERT_TRUE(meetKey);
    fs::create_directories(folder / "again");
    const auto rosterAgain = ExportAthletes(db(), {}, folder / "again");
    const auto resultsAgain = ExportResults(db(), *meetKey, {}, folder / "again");
    ASSERT_TRUE(rosterAgain && resultsAgain);
    ReadBack rosterAfter = readZip(*rosterAgain);
    ReadBack resultsAfter = readZip(*resultsAgain);
    // All four read-backs lose their numbers and get the same order before the record groups are
    // compared.
    for (ReadBack* back : {&rosterBefore, &resultsBefore, &rosterAfter, &resultsAfter}) withoutNumbers(*back);

    EXPECT_EQ(rosterAfter.teams, rosterBefore.teams);
    EXPECT_EQ(rosterAfter.coaches, rosterBefore.coaches);
    EXPECT_EQ(rosterAfter.athletes, rosterBefore.athletes);
    EXPECT_EQ(resultsAfter.meets, resultsBefore.meets);
    EXPECT_EQ(resultsAfter.teams, resultsBefore.teams);
    EXPECT_EQ(resultsAfter.athletes, resultsBefore.athletes);
    EXPECT_EQ(resultsAfter.events, resultsBefore.events);
    EXPECT_EQ(resultsAfter.relays, resultsBefore.relays);
    // Raw lines carry the numbers, so only their count is compared.
    EXPECT_EQ(resultsAfter.lines.size(), resultsBefore.lines.size());
}

TEST_F(ImportRoundTrip, EntriesComeBackWithSeedsHeatsLanesAndRelayRunners) {
    const auto entries = ExportEntries(db(), meet, folder);
    ASSERT_TRUE(entries);
    ReadBack before = readZip(*entries);
    const fs::path file = unpack(*entries, "entries");
    ASSERT_TRUE(createDatabase(home / "copy.mdb"));
    const auto checked = VN3FileCheck(file, vn3::ImportKind::Entries);
    ASSERT_TRUE(checked);
    // The copy has no teams yet, so the question about a team missing from the database comes up;
    // it is answered Yes.
    ui.answer("This file contains a Team that is not in your database.", Answer::Yes);
    ImportOptions options;
    options.competitorNumbers = true;
    const ImportSummary done = VN3ImportEntries(db(), *checked, file, options);
    EXPECT_TRUE(done.complete);
    // Five individual and one relay entry are imported and none refused; the confirmation text
    // joins the three counts with CRLF.
    EXPECT_EQ(done.entries, 5);
    EXPECT_EQ(done.relayEntries, 1);
    EXPECT_EQ(done.entriesRefused, 0);
    EXPECT_TRUE(ui.showed("5 Individual Entries imported.\r\n1 Relay Entries imported.\r\n0 Entries not Imported."));
    EXPECT_EQ(db().scalarInt("SELECT COUNT(*) FROM ENTRY WHERE I_R = 'E' AND Misc = 'A'"), 8);

    // The copy holds only the meet just imported, so the query needs no filter.
    const auto meetKey = db().scalarInt("SELECT MEET FROM MEET");
    ASSERT_TRUE(meetKey);
    fs::create_directories(folder / "again");
    const auto again = ExportEntries(db(), *meetKey, folder / "again");
    ASSERT_TRUE(again);
    ReadBack after = readZip(*again);
    withoutNumbers(before);
    withoutNumbers(after);
    EXPECT_EQ(after.meets, before.meets);
    EXPECT_EQ(after.teams, before.teams);
    EXPECT_EQ(after.coaches, before.coaches);
    EXPECT_EQ(after.athletes, before.athletes);
    EXPECT_EQ(after.events, before.events);
    EXPECT_EQ(after.relays, before.relays);
}

// Entries into a meet that is already set up: an event the meet lacks, an athlete the database
// lacks (with adding new athletes off) and a relay event that already holds entries are not
// entered; each becomes a row of the exception report's table.
TEST_F(ImportRoundTrip, EntriesThatCannotBePlacedGoToTheExceptionTable) {
    db().exec("UPDATE MTEVENTE SET BRACKET = 0");  // an age-group meet's events: matched by age range and division
    // The file is exported before the deletions below, so it still holds every entry, event and
    // athlete.
    const auto entries = ExportEntries(db(), meet, folder);
    ASSERT_TRUE(entries);
    const fs::path file = unpack(*entries, "entries");
    // Individual entries are removed while relay entries stay, so the file's relay event already
    // holds entries in the database.
    db().exec("DELETE FROM ENTRY WHERE I_R <> 'R'");
    // Removing event 17 and athlete Hawk leaves the file naming an event and an athlete that the
    // database lacks.
    db().exec("DELETE FROM MTEVENTE WHERE EVENT = 17");
    db().exec("DELETE FROM ATHLETE WHERE Last = 'Hawk'");
    const auto checked = VN3FileCheck(file, vn3::ImportKind::Entries);
    ASSERT_TRUE(checked);
    ui.answer("Do you want to view the exception report?", Answer::Yes);
    ImportOptions options;
    // With adding new athletes off, Hawk's entry cannot be placed.
    options.addNewAthletes = false;
    const ImportSummary done = VN3ImportEntries(db(), *checked, file, options);
    EXPECT_TRUE(done.complete);
    EXPECT_TRUE(done.viewExceptions);
    // Three entries are placed and three refused, one for each case set up above.
    EXPECT_EQ(done.entries, 3);
    EXPECT_EQ(done.entriesRefused, 3);
    EXPECT_TRUE(ui.showedContaining("The following Relay Events already have Entries and will not be imported."));
    auto st = session().reportDb().query("SELECT REASON, LN, ImpEVENT FROM RPTENTIMP ORDER BY REASON");
    std::vector<std::string> rows;
    while (st.step()) rows.push_back(st.text(0) + " " + st.text(1) + " " + st.text(2));
    // The rows pair with the setup: A for the deleted athlete Hawk, E for O'Brien's entry into the
    // removed event, and R for the relay. The relay's row has an empty last name, hence the two
    // spaces.
    EXPECT_EQ(rows, (std::vector<std::string>{"A Hawk Dash", "E O'Brien Wght Thr", "R  Dash"}));
}

}  // namespace
}  // namespace sk::test
