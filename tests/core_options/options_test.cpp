#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/app/open_database.h"
#include "core/app/options.h"
#include "core/app/preferences.h"
#include "core/app/session.h"
#include "core/app/sex_wording.h"
#include "core/schema/standard_list_table.h"
#include "support/scripted_ui.h"
#include "support/fresh_session.h"

namespace sk {
namespace {

class OptionsTest : public test::FreshSession {
protected:
    OptionsTest() {
        EXPECT_TRUE(createDatabase(home / "team.mdb"));
        db().exec("UPDATE OPTIONS SET Citizen = 'USA', AgeGrouping = 'O'");
        EXPECT_TRUE(GetOptions(db()));
        ui.clear();
    }
    static Database& db() { return session().db(); }

    std::string optionsRow() {
        auto row = db().query("SELECT * FROM OPTIONS");
        std::string text;
        while (row.step())
            for (int i = 0; i < row.columnCount(); ++i) text += row.columnName(i) + "=" + row.text(i) + ";";
        return text;
    }

    test::ScriptedUi ui;
};

TEST_F(OptionsTest, AnEmptyTableGetsTheDefaultRowOnce) {
    db().exec("DELETE FROM OPTIONS");
    ASSERT_TRUE(GetOptions(db()));
    ASSERT_TRUE(GetOptions(db()));
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM OPTIONS"), 1);

    auto row = db().query("SELECT FavSex, RptUCase, Language, ShowMI, ShowAges, ShowBirth, ShowClass, ShowConversion, "
                          "ShowFirstFirst, UseREG1, UseREG2, ShowBirthYear, ShowSprint, ShowCompNumber, FATUnder200, "
                          "FATOver200, FATOver400, NoAge, BackupCheck, UpdateCheck, MtAgeUp, AgeupToCurrent, UseState, "
                          "State, Citizen, Line1, Line2, REG1, REG2, SysAgeUp, Version, DashDistance, PhonePrompt3, "
                          "DbVersion FROM OPTIONS");
    ASSERT_TRUE(row.step());
    const std::vector<std::int64_t> numbers = {1, 0, -1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 24, 14, 0, 2, 7, 7, 0, 0, 0};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < 0) continue;
        EXPECT_EQ(row.int64(static_cast<int>(i)), numbers[i]) << row.columnName(static_cast<int>(i));
    }
    EXPECT_EQ(row.text(2), "English");
    for (int i = 23; i <= 28; ++i) EXPECT_EQ(row.optText(i), "") << row.columnName(i);
    EXPECT_EQ(row.date(29), today());
    EXPECT_EQ(row.text(30), "4.1Ce");
    EXPECT_EQ(row.int64(31), 400);
    EXPECT_EQ(row.text(32), "FAX");
    EXPECT_EQ(row.text(33), "4.1Ce");

    const Options& record = options();
    EXPECT_EQ(record.handTiming().FATUnder200, 24);
    EXPECT_EQ(record.dashDistance, 400);
    EXPECT_EQ(record.dashLabel(), "Dash");
    EXPECT_EQ(record.version, "4.1Ce");
    EXPECT_TRUE(record.showBirth);
    EXPECT_FALSE(record.ageupToCurrent);
    EXPECT_EQ(record.sysAgeUp, today());
}

TEST_F(OptionsTest, LoadingReadsTheRowTheWayTheProgramUsesIt) {
    db().exec("UPDATE OPTIONS SET Language = '', ShowSprint = 1, CusPrompt1 = 'Shoe size', CusPrompt2 = '   ', "
              "Version = '3.0Aa', AgeupToCurrent = 1, SysAgeUp = '2024-09-01', MtAgeUp = 0, NoAge = 1");
    options().cusPrompt[1] = "Locker";
    options().showAverageKilo = true;
    db().exec("ALTER TABLE OPTIONS DROP COLUMN ShowAverageKilo");  // as in a database of an older layout

    ASSERT_TRUE(GetOptions(db()));
    const Options& record = options();
    EXPECT_EQ(record.language, "English");
    EXPECT_EQ(record.dashLabel(), "Sprint");
    EXPECT_EQ(record.cusPrompt[0], "Shoe size");
    EXPECT_EQ(record.cusPrompt[1], "Locker");       // a blank prompt keeps the label
    EXPECT_EQ(record.cusPrompt[2], "Custom Field 3");
    EXPECT_TRUE(record.showAverageKilo);            // a field the table lacks keeps its value
    EXPECT_TRUE(record.ageupToCurrent);
    EXPECT_EQ(record.sysAgeUp, Date{std::chrono::year{2024} / 9 / 1});
    EXPECT_FALSE(record.mtAgeup);
    EXPECT_EQ(record.noAge, 1);
    EXPECT_EQ(record.version, "4.1Ce");
    auto version = db().query("SELECT Version, Language FROM OPTIONS");
    ASSERT_TRUE(version.step());
    EXPECT_EQ(version.text(0), "4.1Ce");
    EXPECT_EQ(version.text(1), "");  // the empty language is read as English, not written
}

TEST_F(OptionsTest, SaveChecksRefuseWithTheirMessageAndWriteNothing) {
    struct Case {
        std::function<void(Options&)> change;
        const char* message;
    };
    const Case cases[] = {
        {[](Options& o) { o.citizen = ""; }, "Please select a default Country."},
        {[](Options& o) { o.updateCheck = 61; }, "Range for Update Check is 0 to 60."},
        {[](Options& o) { o.backupCheck = 61; }, "Range for Backup Check is 0 to 60."},
        {[](Options& o) { o.backupCheck = -1; }, "Range for Backup Check is 0 to 60."},
        {[](Options& o) { o.ageupToCurrent = true; o.sysAgeUp.reset(); }, "Please select a System Ageup Date"},
        {[](Options& o) { o.mtAgeup = true; o.mtDate.reset(); }, "Please select a Meet Ageup Date"},
        {[](Options& o) { o.ageGrouping = ""; },
         "You can not cancel from this from without at least setting the Age Grouping."},
        // The first failing check speaks; a changed dash distance is not asked about.
        {[](Options& o) { o.citizen = ""; o.backupCheck = 99; o.dashDistance = 200; }, "Please select a default Country."},
    };
    const std::string before = optionsRow();
    for (const auto& c : cases) {
        ui.clear();
        Options edited = options();
        edited.line1 = "changed";
        c.change(edited);
        EXPECT_FALSE(SaveOptions(db(), edited).saved) << c.message;
        EXPECT_EQ(ui.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(optionsRow(), before) << c.message;
    }
}

TEST_F(OptionsTest, BackupAndUpdateChecksAcceptZeroToSixty) {
    for (int days : {0, 60}) {
        Options edited = options();
        edited.backupCheck = days;
        edited.updateCheck = 60 - days;
        edited.defCity = "Springfield";
        const auto saved = SaveOptions(db(), edited);
        EXPECT_TRUE(saved.saved);
        EXPECT_FALSE(saved.resultsRewritten);
        EXPECT_EQ(db().scalarInt("SELECT BackupCheck * 100 + UpdateCheck FROM OPTIONS"), days * 100 + 60 - days);
        EXPECT_EQ(options().backupCheck, days);
        EXPECT_EQ(options().defCity, "Springfield");
    }
    EXPECT_TRUE(ui.messages().empty());
}

class DashDistanceTest : public OptionsTest {
protected:
    DashDistanceTest() {
        db().exec("UPDATE OPTIONS SET DashDistance = 200");
        GetOptions(db());
        for (auto table : {"MTEVENT", "MTEVENTE"})
            db().exec(std::string("INSERT INTO ") + table +
                      " (MEET, MTEV, MTEVX, DISTANCE, EVENT, I_R) VALUES (1, 1, '', 300, 2, 'I'), "
                      "(1, 2, '', 500, 1, 'I'), (1, 3, '', 300, 19, 'R')");
        db().exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, F_P, DISTANCE, EVENT, MTEVENT) VALUES "
                  "(1, 1, 'I', 'F', 300, 2, 1), (1, 1, 'I', 'P', 500, 1, 2), (1, 2, 'N', 'F', 300, 2, 1), "
                  "(1, 3, 'R', 'F', 300, 2, 3)");
        db().exec("INSERT INTO RECORDS (RECORD, DISTANCE, EVENT, I_R) VALUES (1, 300, 2, 'I'), (1, 500, 1, 'I')");
        db().exec("INSERT INTO STDNAME (StdFile, Descript) VALUES ('AAU', 'Junior Olympics')");
        db().createTable(schema::standardListTable("AAU"));
        db().exec("INSERT INTO AAU (Std, Distance, Event, I_R) VALUES (1, 300, 2, 'I'), (2, 500, 1, 'I')");
    }

    // The event code of every flat race of `table`, by distance and kind.
    std::string events(const std::string& table) {
        auto st = db().query("SELECT DISTANCE, EVENT, I_R FROM " + table + " ORDER BY rowid");
        std::string text;
        while (st.step()) text += st.text(0) + ":" + st.text(1) + st.text(2) + " ";
        return text;
    }

    SavedPreferences saveWithDashDistance(int distance) {
        Options edited = options();
        edited.dashDistance = distance;
        return SaveOptions(db(), edited);
    }
};

TEST_F(DashDistanceTest, ALongerDashDistanceNamesEveryFlatRaceAgain) {
    ui.answer("Are you sure you want to change your Max Dash Distance ?", Answer::Yes);
    const auto saved = saveWithDashDistance(400);
    EXPECT_TRUE(saved.saved);
    EXPECT_TRUE(saved.resultsRewritten);
    EXPECT_TRUE(ui.showedContaining("You have changed the Max Dash Distance from 200 to 400"));

    EXPECT_EQ(events("RESULT"), "300:1I 500:2I 300:1N 300:2R ");  // relay teams keep their code
    EXPECT_EQ(events("MTEVENT"), "300:1I 500:2I 300:19R ");
    EXPECT_EQ(events("MTEVENTE"), "300:1I 500:2I 300:19R ");
    EXPECT_EQ(events("RECORDS"), "300:1I 500:2I ");
    EXPECT_EQ(events("AAU"), "300:1I 500:2I ");
    EXPECT_EQ(db().scalarInt("SELECT DashDistance FROM OPTIONS"), 400);
    EXPECT_EQ(options().dashDistance, 400);
}

TEST_F(DashDistanceTest, ADashDistanceNotAppliedIsNotKept) {
    ui.answer("Are you sure you want to change your Max Dash Distance ?", Answer::No);
    const std::string before = events("RESULT") + events("MTEVENT") + events("RECORDS") + events("AAU");
    const auto saved = saveWithDashDistance(400);
    EXPECT_TRUE(saved.saved);
    EXPECT_FALSE(saved.resultsRewritten);
    EXPECT_EQ(events("RESULT") + events("MTEVENT") + events("RECORDS") + events("AAU"), before);
    EXPECT_EQ(db().scalarInt("SELECT DashDistance FROM OPTIONS"), 200);
}

TEST_F(DashDistanceTest, ARefusedSaveRewritesNothing) {
    const std::string before = events("RESULT") + events("MTEVENT") + events("RECORDS") + events("AAU");
    Options edited = options();
    edited.dashDistance = 400;
    edited.mtAgeup = true;
    edited.mtDate.reset();
    EXPECT_FALSE(SaveOptions(db(), edited).saved);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Please select a Meet Ageup Date"});
    EXPECT_EQ(events("RESULT") + events("MTEVENT") + events("RECORDS") + events("AAU"), before);
}

class HandTimingTest : public OptionsTest {
protected:
    HandTimingTest() {
        db().exec("UPDATE OPTIONS SET FATUnder200 = 10");
        GetOptions(db());
        // Hand and automatic 100 m, a hand 300 m and 800 m, a hand Mile, and a hand-timed field mark.
        db().exec("INSERT INTO RESULT (MEET, ATHLETE, I_R, F_P, SCORE, SORT_ID, DISTANCE, EVENT, MTEVENT, TIMING) VALUES "
                  "(1, 1, 'I', 'F', 1100, 1110, 100, 1, 1, 'H'), (1, 2, 'I', 'F', 1100, 1100, 100, 1, 1, 'A'), "
                  "(1, 3, 'I', 'F', 3900, 3900, 300, 1, 2, 'H'), (1, 4, 'I', 'F', 12000, 12000, 800, 2, 3, 'H'), "
                  "(1, 5, 'I', 'F', 30000, 30000, 10, 3, 4, 'H'), (1, 6, 'I', 'F', -550, -5500, 0, 11, 5, 'H')");
    }

    std::vector<std::int64_t> keys() {
        std::vector<std::int64_t> k;
        auto st = db().query("SELECT SORT_ID FROM RESULT ORDER BY ATHLETE");
        while (st.step()) k.push_back(st.int64(0));
        return k;
    }
};

TEST_F(HandTimingTest, NewAdjustmentsRecalculateEveryHandTimedRace) {
    ui.answer("Recalculate converted times on all hand-timed results ?", Answer::Yes);
    Options edited = options();
    edited.fatUnder200 = 24;
    edited.fatOver400 = 5;
    const auto saved = SaveOptions(db(), edited);
    EXPECT_TRUE(saved.saved);
    EXPECT_TRUE(saved.resultsRewritten);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Recalculate converted times on all hand-timed results ?\r\n"
                                                      "This will also rerank your results."});
    EXPECT_EQ(keys(), (std::vector<std::int64_t>{1124, 1100, 3914, 12005, 30005, -5500}));
    EXPECT_EQ(options().handTiming().FATOver400, 5);
}

TEST_F(HandTimingTest, DecliningKeepsTheKeysButSavesTheAdjustments) {
    ui.answer("Recalculate converted times", Answer::No);
    const auto before = keys();
    Options edited = options();
    edited.fatUnder200 = 24;
    const auto saved = SaveOptions(db(), edited);
    EXPECT_TRUE(saved.saved);
    EXPECT_FALSE(saved.resultsRewritten);
    EXPECT_EQ(keys(), before);
    EXPECT_EQ(db().scalarInt("SELECT FATUnder200 FROM OPTIONS"), 24);
}

TEST_F(OptionsTest, AnotherDatabaseNeverSeesTheOptionsOfTheOneClosedBefore) {
    db().exec("UPDATE OPTIONS SET CusPrompt1 = 'Shoe size', Line1 = 'North High'");
    ASSERT_TRUE(GetOptions(db()));
    ASSERT_EQ(options().cusPrompt[0], "Shoe size");

    CloseCurrentDB();
    EXPECT_EQ(options().cusPrompt[0], "Custom Field 1");
    EXPECT_EQ(options().line1, "");
    ASSERT_TRUE(createDatabase(home / "second.mdb"));
    db().exec("UPDATE OPTIONS SET Citizen = 'USA', AgeGrouping = 'O', CusPrompt1 = ''");
    ASSERT_TRUE(GetOptions(db()));
    EXPECT_EQ(options().cusPrompt[0], "Custom Field 1");  // a blank prompt shows the default label
    EXPECT_EQ(options().line1, "");

    // Saving the second database's preferences writes nothing of the first one's into it.
    ASSERT_TRUE(SaveOptions(db(), options()).saved);
    EXPECT_EQ(db().scalarInt("SELECT count(*) FROM OPTIONS WHERE CusPrompt1 = 'Shoe size' OR Line1 = 'North High'"),
              0);
}

TEST_F(OptionsTest, ANewCountryWithAStateListSwitchesToIt) {
    Options edited = options();
    edited.citizen = "CAN";
    ASSERT_TRUE(SaveOptions(db(), edited).saved);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"State Codes set to CAN"});
    EXPECT_EQ(db().scalarInt("SELECT UseState FROM OPTIONS"), 1);
    EXPECT_EQ(session().systemDb()->scalarInt("SELECT count(*) FROM States WHERE Code = 'ON'"), 1);

    ui.clear();
    edited = options();
    edited.citizen = "FRA";
    ASSERT_TRUE(SaveOptions(db(), edited).saved);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(options().useState, 1);
}

TEST_F(OptionsTest, ReportPreferencesWriteTheirOwnFieldsOnly) {
    Options edited = options();
    edited.line1 = "Riverside Runners";
    edited.rptLastFirst = true;
    edited.showSprint = true;
    edited.numCopies = 3;
    edited.citizen = "CAN";  // not a report preference
    ASSERT_TRUE(SaveReportPreferences(db(), edited));
    auto row = db().query("SELECT Line1, rptLastFirst, ShowSprint, NumCopies, Citizen FROM OPTIONS");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.text(0), "Riverside Runners");
    EXPECT_TRUE(row.boolean(1));
    EXPECT_TRUE(row.boolean(2));
    EXPECT_EQ(row.integer(3), 3);
    EXPECT_EQ(row.text(4), "USA");
    EXPECT_EQ(options().dashLabel(), "Sprint");

    edited.line2 = std::string(41, 'x');
    EXPECT_FALSE(SaveReportPreferences(db(), edited));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].starts_with("Error: ")) << ui.messages()[0];
}

TEST_F(OptionsTest, FoldersAreLoadedAndTheLastOneSaved) {
    db().exec("UPDATE OPTIONS SET ImportDir = '/srv/in', ExportDir = '/srv/out', DefaultDir = '/srv'");
    ASSERT_TRUE(LoadDirectories(db()));
    EXPECT_EQ(options().importDir, "/srv/in");
    EXPECT_EQ(options().exportDir, "/srv/out");
    EXPECT_EQ(options().defaultDir, "/srv");

    EXPECT_TRUE(SaveLastDirectory(db(), "/srv/out/meet-42"));
    EXPECT_EQ(options().lastDir, "/srv/out/meet-42");
    auto stored = db().query("SELECT LastDir FROM OPTIONS");
    ASSERT_TRUE(stored.step());
    EXPECT_EQ(stored.text(0), "/srv/out/meet-42");

    EXPECT_FALSE(SaveLastDirectory(db(), "/" + std::string(130, 'd')));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].starts_with("Problem saving your last used export directory "));
    EXPECT_EQ(options().lastDir, "/srv/out/meet-42");
}

TEST_F(OptionsTest, DirectoryPreferencesKeepExistingFoldersThatFit) {
    const auto folder = home / "in";
    std::filesystem::create_directories(folder);
    Options edited = options();
    edited.importDir = "  " + folder.string() + " ";
    edited.reportDir = "";
    edited.citizen = "CAN";  // not a folder
    ASSERT_TRUE(SaveDirectoryPreferences(db(), edited));
    EXPECT_EQ(options().importDir, folder.string());
    auto row = db().query("SELECT ImportDir, ReportDir, Citizen FROM OPTIONS");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.text(0), folder.string());
    EXPECT_EQ(row.text(1), "");
    EXPECT_EQ(row.text(2), "USA");
}

TEST_F(OptionsTest, DirectoryPreferencesRefuseFoldersThatCannotBeKept) {
    std::filesystem::create_directories(home / std::string(70, 'f'));
    const struct {
        std::string folder;
        std::string message;
    } cases[] = {
        {(home / "missing").string(), "This folder does not exist:\r\n" + (home / "missing").string()},
        {(home / std::string(70, 'f')).string(), "This folder name is too long to be kept:"},
    };
    for (const auto& c : cases) {
        ui.clear();
        Options edited = options();
        edited.exportDir = c.folder;
        EXPECT_FALSE(SaveDirectoryPreferences(db(), edited)) << c.folder;
        ASSERT_EQ(ui.messages().size(), 1u) << c.folder;
        EXPECT_TRUE(ui.messages()[0].starts_with(c.message)) << ui.messages()[0];
        EXPECT_EQ(db().scalarInt("SELECT count(*) FROM OPTIONS WHERE coalesce(ExportDir, '') = ''").value_or(0), 1)
            << c.folder;
    }
}

TEST_F(OptionsTest, RegistrationPreferencesNeedANameForAUsedTypeAndRestoreBlankPhoneCaptions) {
    Options edited = options();
    edited.useReg2 = true;
    edited.reg2 = "  ";
    EXPECT_FALSE(SaveRegistrationPreferences(db(), edited));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Please enter a name for each registration type that is used."});
    EXPECT_FALSE(db().scalarInt("SELECT UseREG2 FROM OPTIONS").value_or(1));

    edited.reg2 = " USATF ";
    edited.favSex = 2;
    edited.phonePrompt = {"Home", "", "Mobile"};
    edited.dashDistance = 200;  // not a registration preference
    ASSERT_TRUE(SaveRegistrationPreferences(db(), edited));
    auto row = db().query("SELECT UseREG2, REG2, FavSex, PhonePrompt1, PhonePrompt2, PhonePrompt3, DashDistance "
                          "FROM OPTIONS");
    ASSERT_TRUE(row.step());
    EXPECT_TRUE(row.boolean(0));
    EXPECT_EQ(row.text(1), "USATF");
    EXPECT_EQ(row.integer(2), 2);
    EXPECT_EQ(row.text(3), "Home");
    EXPECT_EQ(row.text(4), "Phone 2");
    EXPECT_EQ(row.text(5), "Mobile");
    EXPECT_EQ(row.integer(6), 400);
    EXPECT_EQ(sexWording(options().favSex).female, "Girls");
}

}  // namespace
}  // namespace sk
