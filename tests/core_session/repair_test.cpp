#include <gtest/gtest.h>

#include "core/app/paths.h"
#include "core/app/repair_database.h"
#include "core/util/number_text.h"
#include "session_fixture.h"

namespace sk {
namespace {

using test::SessionTest;

// Free space that leaves exactly `spare` kilobytes beyond the database file.
FreeSpaceProbe spareKilobytes(const std::filesystem::path& file, long long spare) {
    return [=](const std::filesystem::path&) {
        return static_cast<std::uintmax_t>((std::filesystem::file_size(file) / 1024 + spare) * 1024);
    };
}

std::vector<std::string> column(Database& db, const std::string& sql) {
    std::vector<std::string> values;
    auto st = db.query(sql);
    while (st.step()) values.push_back(st.isNull(0) ? "null" : st.text(0));
    return values;
}

TEST(NumberText, ThousandsSeparators) {
    const std::pair<long long, std::string> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-45678, "-45,678"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(withThousands(value), text);
}

TEST_F(SessionTest, RepairCleansUpCompactsAndReopens) {
    Database& db = openNewDatabase(file);
    db.exec("INSERT INTO TEAM (Team, TCode) VALUES (1, 'WHS')");
    db.exec("INSERT INTO ATHLETE (Athlete, Team, Last) VALUES (10, 1, 'Ruiz')");
    db.exec("INSERT INTO ATHINFO (Athlete) VALUES (10), (11)");
    db.exec("INSERT INTO ENTRY (Athlete, Meet, MtEvent, I_R) VALUES (10, 1, 1, 'I'), (11, 1, 1, 'I'), (99, 1, 1, 'R')");
    // Results: kept, no athlete, relay (its athlete is a relay key), no team, points events.
    db.exec("INSERT INTO RESULT (RESULT, ATHLETE, TEAM, I_R, EVENT, SCORE, SORT_ID, MARK_YD) VALUES "
            "(1, 10, 1, 'I', 3, 50000, 50000, 'M'),"
            "(2, 11, 1, 'I', 5, 1200, 1200, 'M'),"
            "(3, 99, 1, 'R', 19, 4500, 4500, 'M'),"
            "(4, 10, 2, 'I', 5, 1300, 1300, 'M'),"
            "(5, 10, 1, 'I', 23, -512300, 7, 'M'),"
            "(6, 10, 1, 'I', 25, 412300, 7, 'M'),"
            "(7, 10, 1, 'I', 22, -600, -6000, 'M')");
    db.exec("INSERT INTO MTEVENT (MEET, MTEV, EVENT, EVENT_YM) VALUES (1, 1, 3, 'M'), (1, 2, 5, 'M')");
    // Free pages for the compaction to give back.
    db.exec("INSERT INTO JOURNAL (Comment) SELECT printf('%.200c', 'x') FROM CUSTOMLAYOUTFIELDS, AGEGROUPS");
    db.exec("DELETE FROM JOURNAL");
    const auto sizeBefore = std::filesystem::file_size(file);

    test::ScriptedUi ui;
    ASSERT_TRUE(RepairDB(false, spareKilobytes(file, 5000)));
    EXPECT_TRUE(ui.showed("Repairing Database..."));
    EXPECT_TRUE(ui.showed("Opening Files..."));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Database Optimization Completed."});

    ASSERT_TRUE(session().isOpen());
    Database& after = session().db();
    EXPECT_EQ(column(after, "SELECT RESULT || ':' || SORT_ID || ':' || MARK_YD FROM RESULT ORDER BY RESULT"),
              (std::vector<std::string>{"1:50000:E", "3:4500:M", "5:-512300:M", "6:-412300:M", "7:-6000:M"}));
    EXPECT_EQ(column(after, "SELECT EVENT_YM FROM MTEVENT ORDER BY MTEV"), (std::vector<std::string>{"E", "M"}));
    EXPECT_EQ(column(after, "SELECT Athlete FROM ATHINFO"), std::vector<std::string>{"10"});
    EXPECT_EQ(column(after, "SELECT Athlete FROM ENTRY ORDER BY Athlete"), (std::vector<std::string>{"10", "99"}));
    EXPECT_LT(std::filesystem::file_size(file), sizeBefore);
    EXPECT_TRUE(after.hasPassword());
    EXPECT_EQ(session().codes.size(), 13u);
    EXPECT_FALSE(std::filesystem::exists(paths::programHome() / "TFNEWDB.mdb"));
}

TEST_F(SessionTest, RepairNeeds1000KilobytesToSpare) {
    openNewDatabase(file);
    const long long fileKilobytes = static_cast<long long>(std::filesystem::file_size(file) / 1024);

    test::ScriptedUi ui;
    EXPECT_FALSE(RepairDB(true, spareKilobytes(file, 999)));
    const std::string expected = "There are " + withThousands(fileKilobytes + 999) + " Kbytes of disk space left on " +
                                 paths::programHome().string() + "\r\n\r\nThis operation will need at least " +
                                 withThousands(fileKilobytes) + " Kbytes for temporary files.\r\n\r\n" +
                                 "There is not enough extra disk space available to optimize/repair this database.";
    EXPECT_EQ(ui.messages(), std::vector<std::string>{expected});
    EXPECT_NE(expected.find(","), std::string::npos);
    EXPECT_TRUE(session().isOpen());

    ui.clear();
    EXPECT_TRUE(RepairDB(true, spareKilobytes(file, 1000)));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Database Optimization Completed."});
    // Silent: no progress texts.
    EXPECT_FALSE(ui.showed("Repairing Database..."));
    EXPECT_FALSE(ui.showed("Opening Files..."));
    EXPECT_TRUE(enoughSpaceToCompact(2000, 1000));
    EXPECT_FALSE(enoughSpaceToCompact(1999, 1000));
}

TEST_F(SessionTest, RepairRescuesADatabaseDamagedInsideATable) {
    Database& db = openNewDatabase(file);
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO ATHLETE (Athlete, Last, First) SELECT i, 'Last' || i, 'First' || i FROM n");
    session().reset();
    test::damagePage(file, test::lastLeafPage(file, "ATHLETE"));

    test::ScriptedUi ui;
    ASSERT_TRUE(openDatabase(file));
    // The clean-up statements that read the damaged table are reported; going on reaches the rescue.
    ui.answerAll(Answer::Ignore);
    ASSERT_TRUE(RepairDB(true, spareKilobytes(file, 5000)));
    EXPECT_EQ(ui.messages().back(), "Database Optimization Completed.");
    Database& after = session().db();
    EXPECT_TRUE(after.integrityCheck().empty());
    const auto athletes = after.scalarInt("SELECT count(*) FROM ATHLETE").value_or(0);
    EXPECT_GT(athletes, 2900);
    EXPECT_LT(athletes, 3000);
    EXPECT_EQ(after.scalarInt("SELECT count(*) FROM ATHLETE WHERE Athlete = 1 AND Last = 'Last1'"), 1);
    EXPECT_TRUE(after.indexExists("ATHLETE", "LastName"));
    EXPECT_EQ(after.tables().size(), 29u);
}

}  // namespace
}  // namespace sk
