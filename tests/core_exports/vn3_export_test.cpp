// The exports of interchange files: every file passes the import's file check and reads back into
// records equal to the rows it came from.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "core/db/statement.h"
#include "core/interchange/export_file_names.h"
#include "core/interchange/vn3_export.h"
#include "core/util/text.h"
#include "export_fixture.h"
#include "support/temp_home.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;

struct ExportCase {
    const char* name;
    std::function<std::optional<fs::path>()> run;
    int fileType;
    std::string zipName;  // the first zip name of the export
    int teams, coaches, athletes, events, relays, entryLines, relayHeatLines;
    bool results;      // result forms (else entry forms, or no events)
    bool bestMarks;
};

class Vn3ExportTest : public ExportTest {
protected:
    // The key of the athlete a file number stands for, through the athlete's name in the file.
    std::map<int, std::int64_t> athleteKeys(const ReadBack& back) {
        std::map<int, std::int64_t> keys;
        for (const vn3::Athlete& a : back.athletes)
            keys[a.AthleteNo] =
                db().scalarInt("SELECT Athlete FROM ATHLETE WHERE Last = ? AND First = ?", a.Last, a.First).value_or(-1);
        return keys;
    }

    void expectTeams(const ReadBack& back, bool roster) {
        for (const vn3::Team& team : back.teams) {
            auto st = db().query("SELECT TName, Short, AltAbbr, MailTo, TAddr, TCity, TState, TZip, TCntry, TType, Day, "
                                 "Eve, Fax, EMail, Region, Contact FROM TEAM WHERE TCode = ?",
                                 team.TCode);
            ASSERT_TRUE(st.step()) << team.TCode;
            const std::vector<std::string> read{team.TName, team.Short,  team.AltAbbr, team.Mailto, team.TAddr,
                                                team.TCity, team.TState, team.TZip,    team.TCntry, team.TType,
                                                team.Day,   team.Eve,    team.FAX,     team.EMail,  team.Region};
            for (int i = 0; i < static_cast<int>(read.size()); ++i)
                EXPECT_EQ(read[static_cast<std::size_t>(i)], st.text(i)) << team.TCode << " " << st.columnName(i);
            EXPECT_EQ(team.Contact, roster ? st.text(15) : "") << team.TCode;
        }
        const auto eagles = std::find_if(back.teams.begin(), back.teams.end(),
                                         [](const vn3::Team& t) { return t.TCode == "EAGL5"; });
        ASSERT_NE(eagles, back.teams.end());
        EXPECT_EQ(eagles->RegionDesc, "North 12");
        // Primary coaches first; a coach not marked for export stays out.
        EXPECT_EQ(eagles->CoachNames, (std::vector<std::string>{"Ann Brown", "Bob Adams"}));
    }

    void expectCoaches(const ReadBack& back) {
        for (const vn3::Coach& coach : back.coaches) {
            auto st = db().query("SELECT cFirstName, CTitle, CPhone, cCell, CEMail, Cert1, PrimaryMale, PrimaryFemale, "
                                 "MaleOnly, FemaleOnly, Export FROM COACHES WHERE cLastName = ?",
                                 coach.cLastName);
            ASSERT_TRUE(st.step()) << coach.cLastName;
            EXPECT_EQ(coach.cFirstName, st.text(0));
            EXPECT_EQ(coach.cTitle, st.text(1));
            EXPECT_EQ(coach.cPhone, st.text(2));
            EXPECT_EQ(coach.cCell, st.text(3));
            EXPECT_EQ(coach.cEMail, st.text(4));
            EXPECT_EQ(coach.Cert1, st.text(5));
            EXPECT_EQ(coach.PrimaryMale, st.boolean(6)) << coach.cLastName;
            EXPECT_EQ(coach.PrimaryFemale, st.boolean(7));
            EXPECT_EQ(coach.MaleOnly, st.boolean(8));
            EXPECT_EQ(coach.FemaleOnly, st.boolean(9));
            EXPECT_TRUE(coach.Export);
        }
    }

    void expectAthletes(const ReadBack& back) {
        for (const vn3::Athlete& a : back.athletes) {
            auto st = db().query("SELECT A.Sex, A.Initial, A.ID_NO, A.Comp_No, A.Birth, A.Class, A.\"Group\", "
                                 "COALESCE(I.Addr, ''), COALESCE(I.City, ''), COALESCE(I.State, ''), "
                                 "COALESCE(I.ZIP, ''), COALESCE(I.Cntry, ''), COALESCE(I.DayP1, ''), "
                                 "COALESCE(I.EMail, ''), COALESCE(I.MedCondition, ''), COALESCE(I.DoctorName, ''), "
                                 "COALESCE(I.CusValue1, '') "
                                 "FROM ATHLETE A LEFT JOIN ATHINFO I ON I.Athlete = A.Athlete WHERE Last = ? AND First = ?",
                                 a.Last, a.First);
            ASSERT_TRUE(st.step()) << a.Last;
            EXPECT_EQ(a.Sex, st.text(0));
            EXPECT_EQ(a.Initial, st.text(1));
            EXPECT_EQ(a.id_no, st.text(2));
            EXPECT_EQ(a.Comp_No, st.integer(3));
            EXPECT_EQ(a.Birth, st.date(4));
            EXPECT_EQ(a.Class, st.text(5));
            EXPECT_EQ(a.Group, st.text(6));
            const std::vector<std::string> details{a.Addr,  a.City,         a.State,      a.ZIP,      a.Cntry,
                                                   a.DayP1, a.EMail,        a.MedCondition, a.DoctorName, a.CusValue1};
            for (std::size_t i = 0; i < details.size(); ++i)
                EXPECT_EQ(details[i], st.text(static_cast<int>(i) + 7)) << a.Last << " " << st.columnName(static_cast<int>(i) + 7);
        }
    }

    void expectEntries(const ReadBack& back) {
        const auto keys = athleteKeys(back);
        for (const vn3::IndividualEvent& e : back.events) {
            auto st = db().query("SELECT E.Score, E.HEAT, E.LANE, E.Ex, V.EVENT, V.DISTANCE, V.SEX FROM ENTRY E "
                                 "JOIN MTEVENTE V ON V.MTEVENT = E.MtEvent WHERE E.Meet = ? AND E.Athlete = ? AND "
                                 "V.MTEV = ? AND E.I_R = 'I'",
                                 meet, keys.at(e.AthleteNo), e.MTEV);
            ASSERT_TRUE(st.step()) << e.Last;
            // The unseeded entry carries the athlete's best mark.
            EXPECT_EQ(e.SCORE, st.int64(0) != 0 ? st.int64(0) : 1180) << e.Last;
            EXPECT_EQ(e.Heat, st.integer(1));
            EXPECT_EQ(e.Lane, st.integer(2));
            EXPECT_EQ(e.Ex, st.text(3));
            EXPECT_EQ(e.EVENT, st.integer(4));
            EXPECT_EQ(e.DISTANCE, st.integer(5));
            EXPECT_EQ(e.EventSex, st.text(6));
        }
    }

    void expectResults(const ReadBack& back) {
        const auto keys = athleteKeys(back);
        for (const vn3::IndividualEvent& e : back.events) {
            auto st = db().query("SELECT R.SCORE, R.PLACE, R.NT, R.POINTS, R.WIND, R.TIMING, R.MARK_YD, R.F_P, V.SEX "
                                 "FROM RESULT R JOIN MTEVENT V ON V.MTEVENT = R.MTEVENT WHERE R.ATHLETE = ? AND "
                                 "R.I_R = 'I' AND R.EVENT = ? AND R.DISTANCE = ? AND R.SCORE = ?",
                                 keys.at(e.AthleteNo), e.EVENT, e.DISTANCE, e.SCORE);
            ASSERT_TRUE(st.step()) << e.Last << " " << e.SCORE;
            EXPECT_EQ(e.Place, st.integer(1));
            EXPECT_EQ(e.NT, st.integer(2));
            EXPECT_EQ(e.Points, st.integer(3));
            EXPECT_EQ(e.Wind, st.text(4));
            EXPECT_EQ(e.Timing, st.text(5));
            EXPECT_EQ(e.Mark_YD, st.text(6));
            EXPECT_EQ(e.F_P, st.text(7));
            EXPECT_EQ(e.EventSex, st.text(8));
        }
    }

    void expectRelays(const ReadBack& back, bool results) {
        const auto keys = athleteKeys(back);
        ASSERT_EQ(back.relays.size(), 1u);
        const vn3::Relay& r = back.relays[0];
        EXPECT_EQ(r.TCode, "EAGL5");
        EXPECT_EQ(r.Letter, "A");
        EXPECT_EQ(r.AthsInRelay, 8);
        ASSERT_EQ(r.legs.size(), 8u);
        for (std::size_t leg = 0; leg < 8; ++leg) {
            EXPECT_EQ(r.legs[leg].leg, static_cast<int>(leg) + 1);
            EXPECT_EQ(keys.at(r.legs[leg].AthleteNo), runners[leg]) << "leg " << leg + 1;
        }
        if (results) {
            EXPECT_EQ(r.SCORE, 4380);
            EXPECT_EQ(r.Place, 1);
        } else {
            EXPECT_EQ(r.SCORE, 4400);
            EXPECT_EQ(r.Heat, 1);
            EXPECT_EQ(r.Lane, 3);
        }
    }
};

TEST_F(Vn3ExportTest, EveryExportReadsBackAsTheRowsItCameFrom) {
    const std::vector<ExportCase> cases{
        {"entries", [this] { return ExportEntries(db(), meet, folder); }, 2, "EAGL5-Entries001.ZIP",
         2, 2, 10, 5, 1, 2, 1, false, false},
        {"roster", [this] { return ExportAthletes(db(), {}, folder); }, 3, "EAGL5-Roster001.ZIP", 2, 2,
         10, 0, 0, 0, 0, false, false},
        {"results", [this] { return ExportResults(db(), meet, {}, folder); }, 11,
         "EAGL5-Results001.ZIP", 2, 0, 10, 4, 1, 0, 0, true, false},
        {"best marks", [this] { return ExportBestMarks(db(), {"O", {}, {}, {}}, folder); }, 11,
         "EAGL5-Best001.ZIP", 2, 0, 10, 4, 1, 0, 0, true, true},
    };
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        const auto zip = c.run();
        ASSERT_TRUE(zip) << ::testing::PrintToString(ui.messages());
        EXPECT_EQ(*zip, folder / c.zipName);
        const ReadBack back = readZip(*zip);
        EXPECT_EQ(back.header.fileType, c.fileType);
        EXPECT_EQ(back.teams.size(), static_cast<std::size_t>(c.teams));
        EXPECT_EQ(back.coaches.size(), static_cast<std::size_t>(c.coaches));
        EXPECT_EQ(back.athletes.size(), static_cast<std::size_t>(c.athletes));
        EXPECT_EQ(back.events.size(), static_cast<std::size_t>(c.events));
        EXPECT_EQ(back.relays.size(), static_cast<std::size_t>(c.relays));
        EXPECT_EQ(back.typeCount("E2P"), c.entryLines);
        EXPECT_EQ(back.typeCount("F2P"), c.relayHeatLines);
        expectTeams(back, c.fileType == 3);
        expectCoaches(back);
        expectAthletes(back);
        if (c.fileType == 2) expectEntries(back);
        if (c.results) expectResults(back);
        if (c.relays) expectRelays(back, c.results);
        if (c.bestMarks) {
            ASSERT_EQ(back.meets.size(), 1u);
            EXPECT_EQ(back.meets[0].mName, "Best Marks  Outdoors");
            EXPECT_EQ(back.meets[0].Start, today());
            EXPECT_EQ(back.meets[0].Out_Door, "O");
        } else if (c.fileType != 3) {
            ASSERT_EQ(back.meets.size(), 1u);
            EXPECT_EQ(back.meets[0].mName, "St. John's \"Open\": A/B");
            EXPECT_EQ(back.meets[0].Location, "Central Park");
            EXPECT_EQ(back.meets[0].Remarks, "Windy");
            EXPECT_EQ(back.meets[0].AgeUp, Date{std::chrono::year{2025} / 12 / 31});
        }
    }
    EXPECT_TRUE(fs::exists(folder / "St John-s Open- A-B-05Mar2026-Entries.tcl"));
    EXPECT_TRUE(ui.showedContaining("4 Individual Results and 1 Relay Results exported to "));
}

TEST_F(Vn3ExportTest, RefusalsWriteNothing) {
    const fs::path missing = home / "no-such-folder";
    struct Refusal {
        const char* name;
        std::function<std::optional<fs::path>()> run;
        std::string message;
    };
    const std::vector<Refusal> refusals{
        {"indoor best marks of outdoor meets", [&] { return ExportBestMarks(db(), {"I", {}, {}, {}}, folder); },
         "No results to export."},
        {"neither indoor nor outdoor", [&] { return ExportBestMarks(db(), {"", {}, {}, {}}, folder); },
         "KRDL will export Best Marks from either Indoor or Outdoor meets.\r\nPlease select either Indoor or Outdoor."},
        {"a window without meets", [&] {
             return ExportBestMarks(db(), {"O", Date{std::chrono::year{2027} / 1 / 1}, {}, {}}, folder);
         }, "No results to export."},
        {"no athletes of that sex", [&] { return ExportAthletes(db(), {"F", hawks, false}, folder); },
         "No athletes to export."},
        {"a folder that does not exist", [&] { return ExportAthletes(db(), {}, missing); },
         "Drive " + missing.string() + ": is not ready."},
    };
    for (const Refusal& r : refusals) {
        ui.clear();
        EXPECT_FALSE(r.run()) << r.name;
        EXPECT_TRUE(ui.showed(r.message)) << r.name << ": " << ::testing::PrintToString(ui.messages());
    }
    EXPECT_TRUE(fs::is_empty(folder));
}

// With every zip name taken the export asks about the first; No writes no zip, but the meet is
// stamped as exported all the same (its file was written).
TEST_F(Vn3ExportTest, EntriesStampTheMeetEvenWhenNoZipIsWritten) {
    for (int n = 1; n <= 999; ++n) writeFile(folder / ("EAGL5-Entries" + zeroPadded(n, 3) + ".ZIP"), "old");
    ui.answer("All 999 file names have been used.\r\nDo you wish to overwrite the first one, " +
                  (folder / "EAGL5-Entries001.ZIP").string() + "?",
              Answer::No);
    EXPECT_FALSE(ExportEntries(db(), meet, folder));
    EXPECT_TRUE(ui.scriptDone());
    EXPECT_EQ(readFile(folder / "EAGL5-Entries001.ZIP"), "old");
    auto st = db().query("SELECT ExportEntriesDate FROM MEET WHERE MEET = ?", meet);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.date(0), today());
}

TEST(ExportFileNames, FirstFreeNumberAndTheSeparator) {
    TempHome home;
    ScriptedUi ui;
    const std::string folder = home.path().string();
    EXPECT_EQ(GetFileName(folder, "EAGL-Roster", ".ZIP", false), folder + "/EAGL-Roster001.ZIP");
    EXPECT_EQ(GetFileName(folder + "/", "EAGL-Roster", ".ZIP", false), folder + "/EAGL-Roster001.ZIP");
    writeFile(home / "EAGL-Roster001.ZIP", "");
    writeFile(home / "EAGL-Roster003.ZIP", "");
    EXPECT_EQ(GetFileName(folder, "EAGL-Roster", ".ZIP", false), folder + "/EAGL-Roster002.ZIP");
    for (int n = 1; n <= 99; ++n) writeFile(home / ("B-" + zeroPadded(n, 2) + ".zip"), "");
    ui.answer("All 99 file names have been used.", Answer::Yes);
    EXPECT_EQ(GetFileName(folder, "B-", ".zip", true), folder + "/B-01.zip");
    EXPECT_TRUE(ui.scriptDone());

    EXPECT_EQ(entriesFileName(" St. John's \"Open\": A/B|C&D\\E ", Date{std::chrono::year{2026} / 3 / 5}),
              "St John-s Open- A-B-C-D-E-05Mar2026-Entries.tcl");
}

}  // namespace
}  // namespace sk::test
