#include "export_fixture.h"

#include "core/backup/zip_archive.h"
#include "core/interchange/vn3_file_check.h"
#include "core/interchange/vn3_readers.h"
#include "core/app/open_database.h"

namespace sk::test {
namespace fs = std::filesystem;

int ReadBack::typeCount(std::string_view type) const {
    int count = 0;
    for (const std::string& line : lines) {
        const std::string_view lineType = line.starts_with("E2P") || line.starts_with("F2P")
                                              ? std::string_view(line).substr(0, 3)
                                              : std::string_view(line).substr(0, 2);
        if (lineType == type) ++count;
    }
    return count;
}

namespace {

std::int64_t addTeam(Database& db, const std::vector<std::string>& values) {
    db.exec("INSERT INTO TEAM (TCode, TName, Short, AltAbbr, MailTo, TAddr, TCity, TState, TZip, TCntry, TType, Day, "
            "Eve, Fax, EMail, Region, Contact) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7], values[8],
            values[9], values[10], values[11], values[12], values[13], values[14], values[15], values[16]);
    return db.lastInsertId();
}

std::int64_t addAthlete(Database& db, std::int64_t team, const std::string& last, const std::string& first,
                        const std::string& sex) {
    db.exec("INSERT INTO ATHLETE (Team, Last, First, Sex, Birth, Class, \"Group\", ID_NO, Comp_No) "
            "VALUES (?, ?, ?, ?, '2010-04-02', '9', 'SPR', ?, ?)",
            team, last, first, sex, "ID-" + last, static_cast<std::int64_t>(last.size() * 7));
    return db.lastInsertId();
}

std::int64_t addEvent(Database& db, std::string_view table, std::int64_t meet, int mtev, int event, int distance,
                      std::string_view sex, std::string_view kind, int bracket, int legs) {
    db.exec(std::string("INSERT INTO ") + std::string(table) +
                " (MEET, MTEV, MTEVX, LO_HI, EVENT, DISTANCE, SEX, I_R, EVENT_YM, BRACKET, DIVISION, AthsInRelay) "
                "VALUES (?, ?, '', 1399, ?, ?, ?, ?, 'M', ?, 'V', ?)",
            meet, mtev, event, distance, sex, kind, bracket, legs);
    return db.lastInsertId();
}

void addEntry(Database& db, std::int64_t meet, std::int64_t team, std::int64_t athlete, std::string_view kind,
              std::int64_t event, int score, std::string_view ex, std::string_view misc, int heat, int lane) {
    db.exec("INSERT INTO ENTRY (Meet, Team, Athlete, I_R, MtEvent, Score, Ex, Misc, English, Timing, HEAT, LANE) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'M', 'A', ?, ?)",
            meet, team, athlete, kind, event, score, ex, misc, heat, lane);
}

void addResult(Database& db, std::int64_t meet, std::int64_t team, std::int64_t athlete, std::string_view kind,
               std::int64_t event, int eventCode, int distance, int score, int place, int nt, int rank) {
    db.exec("INSERT INTO RESULT (MEET, TEAM, ATHLETE, I_R, MTEVENT, EVENT, DISTANCE, SCORE, SORT_ID, F_P, PLACE, NT, "
            "POINTS, WIND, TIMING, MARK_YD, EX, RANK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'F', ?, ?, 1000, '+1.2', 'A', "
            "'M', '', ?)",
            meet, team, athlete, kind, event, eventCode, distance, score, std::abs(score), place, nt, rank);
}

}  // namespace

ExportTest::ExportTest() {
    {
        ScriptedUi quiet;
        EXPECT_TRUE(createDatabase(home / "club.mdb"));
    }
    fs::create_directories(folder);
    Database& d = db();
    d.exec("INSERT INTO CODE (Abbr, \"Desc\", Type) VALUES ('XII', 'North 12', 5)");
    eagles = addTeam(d, {"EAGL5", "Eagles Track and Field Club", "Eagles TFC", "EAG", "Coach Smith", "1 Main St",
                         "Springfield", "IL", "62701", "USA", "C", "555-0100", "555-0101", "555-0102",
                         "eagles@example.org", "XII", "Pat Jones"});
    hawks = addTeam(d, {"HAWK", "Hawks", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
    d.exec("INSERT INTO COACHES (Team, cLastName, cFirstName, CTitle, CPhone, cCell, CEMail, Cert1, PrimaryMale, "
           "PrimaryFemale, MaleOnly, FemaleOnly, Export) VALUES "
           "(?, 'Brown', 'Ann', 'Head Coach', '555-0200', '555-0201', 'ann@example.org', 'Level 3', 1, 1, 0, 0, 1), "
           "(?, 'Adams', 'Bob', 'Sprints', '555-0300', '', '', '', 0, 0, 1, 0, 1), "
           "(?, 'Zed', 'Hidden', 'Volunteer', '', '', '', '', 0, 0, 0, 0, 0)",
           eagles, eagles, eagles);

    for (int leg = 1; leg <= 8; ++leg)
        runners.push_back(addAthlete(d, eagles, "Runner" + std::to_string(leg), "Leg" + std::to_string(leg), "M"));
    const std::int64_t obrien = addAthlete(d, eagles, "O'Brien", "Seán", "F");
    d.exec("INSERT INTO ATHINFO (Athlete, Addr, City, State, ZIP, Cntry, DayP1, EMail, MedCondition, DoctorName, "
           "CusValue1) VALUES (?, '22 Elm St', 'Springfield', 'IL', '62702', 'USA', '555-0400', 'sean@example.org', "
           "'Asthma', 'Dr. Who', 'Size M')",
           obrien);
    const std::int64_t hawk = addAthlete(d, hawks, "Hawk", "Harry", "M");

    d.exec("INSERT INTO MEET (MNAME, START, END, AGEUP, LOCATION, REMARKS, AGEGROUPS, MEET_KIND, OUT_DOOR) VALUES "
           "('Winter Opener', '2025-11-01', '2025-11-01', NULL, 'Gym', '', 'A', 'T', 'O'), "
           "('St. John''s \"Open\": A/B', '2026-03-05', '2026-03-06', '2025-12-31', 'Central Park', 'Windy', 'A', "
           "'T', 'O')");
    const std::int64_t earlier = d.lastInsertId() - 1;
    meet = d.lastInsertId();
    const int bracket = static_cast<int>(d.scalarInt("SELECT BRACKET FROM BRACKET ORDER BY BRACKET LIMIT 1").value_or(0));

    // Entries: seeded, seeded in a heat, unseeded (its seed comes from the best mark), an exhibition
    // entry, another team's entry, and the relay with a runner's entry on each leg.
    const auto e100 = addEvent(d, "MTEVENTE", meet, 1, 1, 100, "M", "I", bracket, 0);
    const auto eLong = addEvent(d, "MTEVENTE", meet, 2, 17, 0, "F", "I", 0, 0);
    const auto eRelay = addEvent(d, "MTEVENTE", meet, 3, 1, 400, "M", "R", 0, 8);
    addEntry(d, meet, eagles, runners[0], "I", e100, 1152, "", "", 2, 4);
    addEntry(d, meet, eagles, runners[1], "I", e100, 1200, "", "", 0, 0);
    addEntry(d, meet, eagles, runners[2], "I", e100, 0, "", "", 0, 0);
    addEntry(d, meet, eagles, obrien, "I", eLong, -550, "X", "", 0, 0);
    addEntry(d, meet, hawks, hawk, "I", e100, 1300, "", "", 0, 0);
    d.exec("INSERT INTO RELAY (MEET, TEAM, LETTER, SEX, DISTANCE, EVENT, LO_HI, \"ATH(1)\", \"ATH(2)\", \"ATH(3)\", "
           "\"ATH(4)\", \"ATH(5)\", \"ATH(6)\", \"ATH(7)\", \"ATH(8)\") VALUES (?, ?, 'A', 'M', 400, 1, 1399, ?, ?, ?, "
           "?, ?, ?, ?, ?)",
           meet, eagles, runners[0], runners[1], runners[2], runners[3], runners[4], runners[5], runners[6],
           runners[7]);
    relay = d.lastInsertId();
    addEntry(d, meet, eagles, relay, "R", eRelay, 4400, "", "", 1, 3);
    for (const std::int64_t runner : runners) addEntry(d, meet, eagles, runner, "E", eRelay, 0, "", "A", 0, 0);

    // Results: of the earlier meet (the unseeded runner's best), and of this meet.
    const auto r100Before = addEvent(d, "MTEVENT", earlier, 1, 1, 100, "M", "I", 0, 0);
    addResult(d, earlier, eagles, runners[2], "I", r100Before, 1, 100, 1180, 1, 0, 1);
    const auto r100 = addEvent(d, "MTEVENT", meet, 1, 1, 100, "M", "I", bracket, 0);
    const auto rLong = addEvent(d, "MTEVENT", meet, 2, 17, 0, "F", "I", 0, 0);
    const auto rRelay = addEvent(d, "MTEVENT", meet, 3, 1, 400, "M", "R", 0, 8);
    addResult(d, meet, eagles, runners[0], "I", r100, 1, 100, 1150, 1, 0, 1);
    addResult(d, meet, eagles, runners[1], "I", r100, 1, 100, 0, 0, 1, 9999);
    addResult(d, meet, eagles, obrien, "I", rLong, 17, 0, -548, 2, 0, 1);
    addResult(d, meet, hawks, hawk, "I", r100, 1, 100, 1290, 3, 0, 1);
    addResult(d, meet, eagles, relay, "R", rRelay, 1, 400, 4380, 1, 0, 1);
}

ReadBack ExportTest::readZip(const fs::path& zip) {
    ReadBack back;
    auto reader = backup::ZipReader::open(zip);
    EXPECT_TRUE(reader) << zip;
    if (!reader) return back;
    EXPECT_EQ(reader->entries().size(), 1u);
    const fs::path unpacked = home / "unpacked";
    fs::create_directories(unpacked);
    const auto file = reader->extract(reader->entries().at(0).name, unpacked);
    EXPECT_TRUE(file);
    if (!file) return back;
    const auto checked = VN3FileCheck(*file, vn3::ImportKind::Entries);
    EXPECT_TRUE(checked) << "the file check refused " << *file;
    if (!checked) return back;
    back.lines = checked->lines;
    for (const std::string& line : back.lines) {
        const std::string type = line.starts_with("E2P") || line.starts_with("F2P") ? line.substr(0, 3) : line.substr(0, 2);
        const char first = type[0];
        if (type == "A1") LoadVN3A1Rec(line, back.header);
        else if (type == "B1") LoadVN3B1Rec(line, back.meets.emplace_back());
        else if (type == "B2") LoadVN3B2Rec(line, back.meets.back());
        else if (type == "C1") LoadVN3C1Rec(line, back.teams.emplace_back());
        else if (type == "C2") LoadVN3C2Rec(line, back.teams.back());
        else if (type == "C3") LoadVN3C3Rec(line, back.teams.back());
        else if (type == "C4") LoadVN3C4Rec(line, back.teams.back());
        else if (type == "C5") LoadVN3C5Rec(line, back.teams.back());
        else if (type == "C6") LoadVN3C6Rec(line, back.teams.back());
        else if (type == "C7") LoadVN3C7Rec(line, back.teams.back());
        else if (type == "C8") LoadVN3CoachesRec(line, back.coaches.emplace_back());
        else if (type == "C9") LoadVN3CoachesRec(line, back.coaches.back());
        else if (type == "D1") LoadVN3AthleteRec(line, back.athletes.emplace_back());
        else if (first == 'D') LoadVN3AthleteRec(line, back.athletes.back());
        else if (type == "E1") LoadVN3EventRec(line, back.events.emplace_back());
        else if (first == 'E') LoadVN3EventRec(line, back.events.back());
        else if (type == "F1") LoadVN3RelayRec(line, back.relays.emplace_back());
        else if (first == 'F') LoadVN3RelayRec(line, back.relays.back());
        else ADD_FAILURE() << "unexpected line " << line;
    }
    return back;
}

}  // namespace sk::test
