// Meet event files (".ev1") in: the integrity test, the meet and its entry events, refusals, and
// zips that carry such files.

#include <gtest/gtest.h>

#include <zip.h>

#include "core/app/paths.h"
#include "core/app/session.h"
#include "core/backup/zip_archive.h"
#include "core/db/statement.h"
#include "core/interchange/meet_event_file.h"
#include "core/schema/new_database.h"
#include "support/fresh_session.h"
#include "support/meet_event_writer.h"
#include "support/scripted_ui.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;

class MeetEventFileTest : public FreshSession {
protected:
    MeetEventFileTest() { EXPECT_TRUE(CreateNewDatabase(home / "club.mdb")); }
    Database& db() { return session().db(); }
    std::int64_t count(const char* table) {
        return db().scalarInt(std::string("SELECT count(*) FROM ") + table).value_or(-1);
    }

    fs::path file = home / "krmx0418.ev1";
    ScriptedUi ui;
};

TEST(MeetEventIntegrity, CheckTextFromTheSumOfTheLine) {
    // "Meets;": S = 77+101+101+116+115+59 = 569, 569/6 = 94, V = 132: "2" then "132", and the
    // fifth character "s".
    EXPECT_EQ(meetEventIntegrity("Meets;"), "2132s");
    EXPECT_TRUE(passesMeetEventIntegrity("Meets;2132s"));
    EXPECT_FALSE(passesMeetEventIntegrity("Meets;2132t"));
    EXPECT_FALSE(passesMeetEventIntegrity("Meets;2133s"));
    EXPECT_FALSE(passesMeetEventIntegrity("Meets"));
}

TEST_F(MeetEventFileTest, ImportAddsTheMeetAndItsEntryEvents) {
    writeMeetEventFile(file, springRelays());
    const auto meet = ImportMeetEventFile(db(), file);
    ASSERT_TRUE(meet) << ::testing::PrintToString(ui.messages());
    auto st = db().query("SELECT MNAME, LOCATION, MEET_KIND, START, END, AGEUP, AGEGROUPS, MAXRUNENT, MAXFLDENT, "
                         "OUT_DOOR, MAXENT, INDCHARGE, RELCHARGE FROM MEET WHERE MEET = ?",
                         *meet);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), "Spring Relays");
    EXPECT_EQ(st.text(1), "Lincoln Stadium");
    EXPECT_EQ(st.text(2), "T");
    EXPECT_EQ(st.text(3), "2026-04-18");
    EXPECT_EQ(st.text(4), "2026-04-19");
    EXPECT_EQ(st.text(5), "2025-12-31");
    EXPECT_EQ(st.text(6), "A");
    EXPECT_EQ(st.integer(7), 3);
    EXPECT_EQ(st.integer(8), 2);
    EXPECT_EQ(st.text(9), "O");
    EXPECT_EQ(st.integer(10), 4);
    EXPECT_DOUBLE_EQ(st.real(11), 5.5);
    EXPECT_DOUBLE_EQ(st.real(12), 12.0);

    auto events = db().query("SELECT MTEV, MTEVX, LO_HI, SEX, I_R, EVENT, DISTANCE, EVENT_YM, SESSION, SESSION_LTR, "
                             "STANDARD, BETTERTHAN, BRACKET, DIVISION, FEE, EV_SPEC, AthsInRelay FROM MTEVENTE "
                             "WHERE MEET = ? ORDER BY MTEV",
                             *meet);
    std::vector<std::vector<std::string>> stored;
    while (events.step()) {
        std::vector<std::string> row;
        for (int i = 0; i < 17; ++i) row.push_back(events.text(i));
        stored.push_back(row);
    }
    EXPECT_EQ(stored, (std::vector<std::vector<std::string>>{
                          {"1", "", "1314", "M", "I", "1", "100", "M", "1", "A", "0", "1", "0", "V", "2.5", "", "0"},
                          {"7", "B", "1518", "F", "R", "1", "400", "M", "2", "B", "0", "0", "0", "JV", "0.0",
                           "Hurdles", "8"}}));
}

TEST_F(MeetEventFileTest, DatesAreReadDayFirstWhenTheSystemWritesThemSo) {
    MeetEventFile dayFirst = springRelays();
    dayFirst.meet[3] = "18/04/2026";
    dayFirst.meet[4] = "19/04/26";
    writeMeetEventFile(file, dayFirst);
    EXPECT_FALSE(ImportMeetEventFile(db(), file));
    EXPECT_TRUE(ui.showed("Error: There is no start date found for meet: Spring Relays"));
    const auto meet = ImportMeetEventFile(db(), file, {.dayFirst = true});
    ASSERT_TRUE(meet);
    auto st = db().query("SELECT START, END FROM MEET WHERE MEET = ?", *meet);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), "2026-04-18");
    EXPECT_EQ(st.text(1), "2026-04-19");
}

// A file changed by hand in one character fails, unless the change keeps the integer part of S / 6;
// a changed check or control character always fails. A failed file writes nothing.
TEST_F(MeetEventFileTest, AnEditedFileFailsTheIntegrityTest) {
    const std::string line = meetEventLine(springRelays());
    long long sum = 0;
    for (std::size_t i = 0; i <= line.rfind(';'); ++i) sum += static_cast<unsigned char>(line[i]);
    const std::size_t inName = line.find("Relays") + 1;  // the "e", well after the control character's place
    int passed = 0, failed = 0;
    for (int delta = -5; delta <= 5; ++delta) {
        if (delta == 0) continue;
        std::string edited = line;
        edited[inName] = static_cast<char>(edited[inName] + delta);
        const bool keepsQuotient = (sum + delta) / 6 == sum / 6;
        EXPECT_EQ(passesMeetEventIntegrity(edited), keepsQuotient) << delta;
        (keepsQuotient ? passed : failed)++;
    }
    EXPECT_GT(passed, 0);
    EXPECT_GT(failed, 0);

    for (const std::size_t at : {line.size() - 1, line.size() - 3}) {
        std::string edited = line;
        edited[at] = edited[at] == '7' ? '8' : '7';
        writeFile(file, edited + "\r\n");
        ui.clear();
        EXPECT_FALSE(ImportMeetEventFile(db(), file));
        EXPECT_TRUE(ui.showed("Failed Varnel integrity test.")) << at;
    }
    EXPECT_EQ(count("MEET"), 0);
    EXPECT_EQ(count("MTEVENTE"), 0);
}

TEST_F(MeetEventFileTest, RefusalsWriteNothing) {
    db().exec("INSERT INTO MEET (MNAME, START) VALUES ('Already Here', '2026-04-18')");
    writeMeetEventFile(file, springRelays());
    EXPECT_FALSE(ImportMeetEventFile(db(), file));
    EXPECT_TRUE(ui.showed("There is already an existing meet with start date of: Apr 18, 2026  named: Already Here"
                          "\r\nYou will need to remove that meet before importing this file."))
        << ::testing::PrintToString(ui.messages());

    MeetEventFile noStart = springRelays();
    noStart.meet[3] = "";
    writeMeetEventFile(file, noStart);
    EXPECT_FALSE(ImportMeetEventFile(db(), file));
    EXPECT_TRUE(ui.showed("Error: There is no start date found for meet: Spring Relays"));

    MeetEventFile shortEvent = springRelays();
    shortEvent.events[1].pop_back();
    writeMeetEventFile(file, shortEvent);
    EXPECT_FALSE(ImportMeetEventFile(db(), file));
    EXPECT_TRUE(ui.showed("Invalid format."));

    writeFile(file, "no separators at all\r\n");
    EXPECT_FALSE(ImportMeetEventFile(db(), file));
    EXPECT_TRUE(ui.showed("Error: Invalid file format."));
    EXPECT_EQ(count("MEET"), 1);
    EXPECT_EQ(count("MTEVENTE"), 0);
}

void writeZipOf(const fs::path& zip, const std::vector<std::pair<std::string, std::string>>& members) {
    int error = 0;
    zip_t* archive = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : members)
        ASSERT_GE(zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0), 0);
    ASSERT_EQ(zip_close(archive), 0);
}

TEST_F(MeetEventFileTest, ZipsAreUnpackedIntoTheWorkFolder) {
    const std::string content = meetEventLine(springRelays()) + "\r\n";
    const fs::path zip = home / "meet.zip";
    writeZipOf(zip, {{"KRMX0418.EV1", content}, {"readme.txt", "hello"}, {"other.ev1", content}});
    const auto files = unpackMeetEventFiles(zip);
    ASSERT_TRUE(files);
    EXPECT_EQ(*files, std::vector<fs::path>{importWorkFolder() / "KRMX0418.EV1"});
    EXPECT_TRUE(ui.showedContaining("The files inside the selected zip file have been unzipped to " +
                                    importWorkFolder().string()));
    EXPECT_TRUE(ImportMeetEventFile(db(), files->front()));

    ui.clear();
    writeZipOf(zip, {{"readme.txt", "hello"}});
    EXPECT_FALSE(unpackMeetEventFiles(zip));
    EXPECT_TRUE(ui.showed("No meet event files were found in the selected Zip file."));

    ui.clear();
    writeZipOf(zip, {{"../krmxevil.ev1", content}});
    EXPECT_FALSE(unpackMeetEventFiles(zip));
    EXPECT_TRUE(ui.showedContaining("There was an error extracting from your ZIP file.  Error: "));
    EXPECT_FALSE(fs::exists(importWorkFolder().parent_path() / "krmxevil.ev1"));
}

}  // namespace
}  // namespace sk::test
