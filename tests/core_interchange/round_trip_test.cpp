// Every writer's lines, read back by its reader, give the values written: through a real file in
// Windows-1252, passed by the import's file check.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/interchange/vn3_dump.h"
#include "core/interchange/vn3_file_check.h"
#include "core/interchange/vn3_file_types.h"
#include "core/interchange/vn3_readers.h"
#include "core/interchange/vn3_writers.h"
#include "core/util/windows1252.h"
#include "ymd.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

namespace sk::vn3 {
namespace {

// `count` characters taken in turn from `stem` (which holds letters Windows-1252 has beyond ASCII),
// never ending in a blank.
std::string filled(std::string_view stem, std::size_t count) {
    // The stem is split into UTF-8 characters: each byte of the form 10xxxxxx is a continuation
    // byte and joins the bytes before it. So "ü" counts as one character and takes one column once
    // written in Windows-1252.
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < stem.size();) {
        std::size_t length = 1;
        while (i + length < stem.size() && (static_cast<unsigned char>(stem[i + length]) & 0xC0) == 0x80) ++length;
        characters.emplace_back(stem.substr(i, length));
        i += length;
    }
    std::string text;
    // Characters are taken in turn, wrapping at the end of the stem. For example, filled("ab ", 5)
    // gives "ab ab".
    for (std::size_t i = 0; i < count; ++i) text += characters[i % characters.size()];
    // filled("ab ", 6) would end "ab ab ", and it becomes "ab abx". This keeps the value from
    // ending in a blank, which blank-padded columns could not tell apart from padding.
    if (text.back() == ' ') text.back() = 'x';
    return text;
}

// The time of day is 15:07, given in minutes. The header kind is a results file, so `VN3FileCheck`
// with `ImportKind::Results` accepts it.
Header header() { return {kStrideKeeperResults, "Club Atlético Núñez", "SK 4.1Ce", ymd(2024, 5, 18),
                          std::chrono::minutes{15 * 60 + 7}, "SK"}; }

// The meet's dates run across a year end.
Meet meet() {
    return {filled("Müller Ñandú Invitational ", 45), filled("Estadio José Martí ", 45), ymd(1999, 12, 31),
            ymd(2000, 1, 2), "D", ymd(1999, 6, 1), "T", filled("Windy – cold € ", 45), "O"};
}

// Every field is set, with letters beyond ASCII, so a column that is cut, shifted or wrongly
// encoded changes the value read back and fails `read == value`.
Team team() {
    Team t;
    t.TCode = "NÚÑ05";
    t.TName = filled("Atlético Núñez Club ", 30);
    t.Text1 = filled("Première ", 25);
    t.Text2 = filled("Zweite Über ", 25);
    t.Short = filled("Núñez Short ", 16);
    t.AltAbbr = "ÑÜÉ123";
    t.Mailto = filled("Señora Gómez ", 30);
    t.TAddr = filled("Calle Ñuñoa ", 30);
    t.TCity = filled("San José del Río ", 30);
    t.TState = "NÉW";
    t.TZip = "28001-ES12";
    t.TCntry = "ESP";
    t.TType = "S";
    t.Day = filled("+34 91 555 ", 20);
    t.Eve = filled("+34 91 666 ", 20);
    t.FAX = filled("+34 91 777 ", 20);
    t.EMail = filled("núñez@club.es", 50);
    t.Region = "XII";
    t.RegionDesc = "Región XII";
    // Five coach names.
    t.CoachNames = {"Ana Pérez", "Jürgen Müller", "Zoë Öhman", filled("Françoise Ångström ", 25), "Ñico López"};
    t.Contact = filled("Contacto Begoña ", 30);
    return t;
}

Coach coach() {
    return {"Müller-Lüdenscheidt", "Jürgen", filled("Entraîneur ", 15), "+49 30 1234567", filled("+49 171 ", 20),
            true,  // primary for both, so the first flag is set
            true, true, true, false, false, "jürgen.müller@verein.de", filled("Zertifikat Ä ", 15),
            filled("Lizenz B ", 15), filled("Erste Hilfe ", 15), filled("Übungsleiter ", 15)};
}

// Every field is set, including three dates, the Inactive flag and the two 120-character medical
// texts.
Athlete athlete() {
    Athlete a;
    a.Sex = "F";
    a.AthleteNo = 12345;
    a.Last = "Fernández-Castellano";
    a.First = filled("María-José Ángeles ", 20);
    a.Initial = "É";
    a.id_no = filled("ES-Ñ-", 15);
    a.Comp_No = 98765;
    a.Birth = ymd(1998, 2, 28);
    a.Age = 26;
    a.Class = "JÜN";
    a.Group = "SPÑ";
    a.City = filled("Santa María de los Ángeles ", 30);
    a.State = "MÜN";
    a.Inactive = true;
    a.SubGr = "HÜR";
    a.Addr = filled("Avenida Ñuñoa ", 30);
    a.SecAddr = filled("Piso Décimo ", 30);
    a.ZIP = "28001-ÉÑ";
    a.Cntry = "ESP";
    a.DayP1 = filled("+34 600 ", 20);
    a.EveP1 = filled("+34 601 ", 20);
    a.faxP1 = filled("+34 602 ", 20);
    a.DayP2 = filled("+34 603 ", 20);
    a.Reg2 = filled("RFEA-Ü-", 15);
    a.Reg3 = filled("Lic é ", 12);
    a.Prev_Yr = "23";
    a.Curr_Yr = "24";
    a.RegDate = ymd(2024, 1, 15);
    a.DateClubJoined = ymd(1999, 9, 1);
    a.DateGroupJoined = ymd(2010, 10, 10);
    a.City2 = filled("Málaga del Sur ", 30);
    a.State2 = "AND";
    a.Zip2 = "29001";
    a.Cntry2 = "ESP";
    a.Addr2 = filled("Calle Größe ", 30);
    a.CusPrompt3 = filled("Talla camiseta ", 20);
    a.CusValue3 = "M";
    a.Mailto = filled("Familia Fernández Castellano ", 40);
    a.DoctorName = filled("Dra. Begoña Ibáñez ", 30);
    a.DoctorPhone = filled("+34 604 ", 20);
    a.EmerContact = filled("Jesús Fernández ", 30);
    a.EmerPhone = filled("+34 605 ", 20);
    a.EveP2 = filled("+34 606 ", 20);
    a.FaxP2 = filled("+34 607 ", 20);
    a.EMail = filled("maría.josé@correo.es", 50);
    a.Email2 = filled("familia.núñez@correo.es", 50);
    a.MedCondition = filled("Asma leve; alergia a los frutos secos – ", 120);
    a.Medication = filled("Salbutamol según necesidad ", 120);
    a.CusPrompt1 = filled("Dorsal ", 20);
    a.CusValue1 = "Ñ-12";
    a.CusPrompt2 = filled("Autobús ", 20);
    a.CusValue2 = "Sí";
    a.SecondaryFirst2 = filled("Inés ", 20);
    a.PrimaryLast = filled("Fernández ", 20);
    a.PrimaryFirst1 = filled("Jesús ", 20);
    a.PrimaryFirst2 = filled("Ángela ", 20);
    a.SecondaryLast = filled("Castellano ", 20);
    a.SecondaryFirst1 = filled("Raúl ", 20);
    a.MailTo2 = filled("Familia Castellano Ruíz ", 40);
    a.SecAddr2 = filled("Ático B ", 30);
    a.Pref = "Majo";
    a.CellP1 = filled("+34 610 ", 20);
    a.EveP1P2 = filled("+34 611 ", 20);
    a.CellP2 = filled("+34 612 ", 20);
    a.CellP1P2 = filled("+34 613 ", 20);
    a.EveP2P2 = filled("+34 614 ", 20);
    a.Email1P2 = filled("jesús@correo.es", 50);
    a.Email2P2 = filled("ángela@correo.es", 50);
    a.CellP2P2 = filled("+34 615 ", 20);
    a.Middle = filled("Ángeles ", 20);
    a.CellAthlete = filled("+34 616 ", 20);
    a.EmailAthlete = filled("majo@correo.es", 50);
    return a;
}

// This is the result form: the bracket is given as text (`Bracket`), and there is a place, points
// and wind. DISTANCE is 0 and SCORE is negative.
IndividualEvent fieldResult() {
    IndividualEvent e;
    e.AthleteSex = "F";
    e.AthleteNo = 12345;
    e.Last = "Fernà";
    e.EventSex = "F";
    e.DISTANCE = 0;
    e.EVENT = 11;
    e.LO_HI = 1314;
    e.Bracket = BracketText{13, 14, "Y", "D"};
    e.Points = 1250;
    e.MTEV = 12;
    e.MTEVX = "A";
    e.Ev_Spec = "Señor 7.26kg";
    e.SCORE = -1525;
    e.Mark_YD = "M";
    e.Timing = "A";
    e.Ex = "X";
    e.F_P = "F";
    e.Wind = "+1.5";
    e.AgeGroups = "A";
    e.Place = 3;
    return e;
}

// This is the entry form: the bracket is a number (`BRACKET`), and there is a division, heat and
// lane, with no place or points.
IndividualEvent mileEntry() {
    IndividualEvent e;
    e.AthleteSex = "M";
    e.AthleteNo = 7;
    e.Last = "Bürki";
    e.EventSex = "M";
    e.DISTANCE = 15;
    e.EVENT = 3;
    e.LO_HI = 99;
    e.MTEV = 5;
    e.BRACKET = 2;
    e.Division = "JÜV";
    e.Ev_Spec = "Indoor";
    e.Misc = "N";
    e.SCORE = 26550;
    e.Mark_YD = "E";
    e.Timing = "H";
    e.Ex = "X";
    e.Heat = 2;
    e.Lane = 4;
    return e;
}

Relay relayResult() {
    Relay r;
    r.TCode = "NÚÑ05";
    r.Letter = "A";
    r.EventSex = "X";
    r.DISTANCE = 1600;
    r.EVENT = 19;
    r.LO_HI = 1599;
    r.Bracket = BracketText{15, 99, "L", "L"};
    r.Points = 500;
    r.MTEV = 31;
    r.MTEVX = "B";
    r.AthsInRelay = 4;
    r.SCORE = 21234;
    r.Mark_YD = "M";
    r.Timing = "A";
    r.F_P = "F";
    r.Place = 1;
    // Each leg gives a leg number, sex, athlete number and short name.
    r.legs = {{1, "F", 12345, "Ferná"}, {2, "M", 7, "Bürki"}, {3, "F", 301, "Öhma"}, {4, "M", 99999, "Ñuñez"}};
    return r;
}

Relay relayEntry() {
    Relay r;
    r.TCode = "ÉCLA";
    r.Letter = "B";
    r.EventSex = "F";
    r.DISTANCE = 400;
    r.EVENT = 19;
    r.LO_HI = 1112;
    r.MTEV = 104;
    r.BRACKET = 3;
    r.Division = "Vär";
    r.AthsInRelay = 9;
    r.Misc = "N";
    r.SCORE = 5012;
    r.Mark_YD = "M";
    r.Timing = "H";
    r.Ex = "X";
    r.Heat = 1;
    r.Lane = 5;
    // Nine legs, leg 3 unnamed: the ninth goes on a second F3 line.
    for (int leg : {1, 2, 4, 5, 6, 7, 8, 9}) r.legs.push_back({leg, "F", 100 + leg, "Zoë" + std::to_string(leg)});
    return r;
}

TrackRecord trackRecord() {
    return {"F",        0,          17, 1719, BracketText{17, 19, "Y", "Y"}, "M", -5012, "",
            "M",        filled("Renée Ñúñez, Campeonato de España ", 39), "07", "04", "1999", 4, "JÜN", "O",
            "Ü-8 chrs", filled("Club Atlético Núñez ", 24), filled("Pérez, Gómez, Ibáñez, Müller ", 60)};
}

Standard standard() { return {"M", 400, 2, 0, std::nullopt, "E", "Pista über 1", 4850}; }

// The VN3Dump listing of the lines, one per row, is printed when a round trip does not compare
// equal.
std::string listing(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : VN3Dump(lines)) text += line + "\n";
    return text;
}

class Vn3RoundTrip : public ::testing::Test {
protected:
    test::TempHome home;
    test::ScriptedUi ui;
    // A .TCL name makes the check verify every checksum and judge the header by its type code.
    std::filesystem::path file = home / "HFILE001.TCL";

    // Writes a header and whatever `write` writes, runs the import's file check and gives back the
    // lines after the header.
    std::vector<std::string> writeAndCheck(const std::function<bool(Output&)>& write) {
        {
            // The `Output` lives in its own block, so it is closed and gone before the file is
            // checked.
            Output out(file);
            EXPECT_TRUE(VN3A1Record(out, header()));
            EXPECT_TRUE(write(out));
            out.close();
            // Every line written, the A1 header included, takes exactly `kRecordLength` bytes, and
            // `lineNumber` counts them all.
            EXPECT_EQ(std::filesystem::file_size(file), static_cast<std::uintmax_t>(out.lineNumber()) * kRecordLength);
        }
        auto checked = VN3FileCheck(file, ImportKind::Results);
        // On refusal, the last UI message is shown with the failure, and an empty list is
        // returned.
        EXPECT_TRUE(checked) << (ui.messages().empty() ? "" : ui.messages().back());
        if (!checked) return {};
        Header read;
        // The header is read back and must equal what was written, before the header line is
        // dropped from the result.
        EXPECT_TRUE(LoadVN3A1Rec(checked->lines.front(), read));
        EXPECT_EQ(read, header());
        return {checked->lines.begin() + 1, checked->lines.end()};
    }

    // The writers run in order on the same value and stop at the first that returns false. Every
    // line then goes to `load`, which fills a single `Rec`, so each line contributes its own
    // fields. `load` must accept every line, and the filled record must equal the value written.
    template <class Rec>
    void expectRoundTrip(const Rec& value, std::initializer_list<bool (*)(Output&, const Rec&)> writers,
                         bool (*load)(std::string_view, Rec&)) {
        const auto lines = writeAndCheck([&](Output& out) {
            for (const auto writer : writers)
                if (!writer(out, value)) return false;
            return true;
        });
        Rec read;
        for (const auto& line : lines) EXPECT_TRUE(load(line, read)) << line;
        EXPECT_TRUE(read == value) << listing(lines);
    }
};

TEST_F(Vn3RoundTrip, EveryRecordTypeReadsBackWhatWasWritten) {
    {
        SCOPED_TRACE("meet");
        // `||` hands each line to the first reader that accepts it. The unary `+` turns the
        // captureless lambda into the function pointer that `expectRoundTrip` takes.
        expectRoundTrip<Meet>(meet(), {VN3B1Record, VN3B2Record},
                              +[](std::string_view line, Meet& m) { return LoadVN3B1Rec(line, m) || LoadVN3B2Rec(line, m); });
    }
    {
        SCOPED_TRACE("team");
        // No C4 or C5 writer is listed. `VN3CoachesRecords` writes lines the C4 reader takes (see
        // CoachFlagsAndRegionColumn), and both C4 and C5 readers are tried on every line.
        expectRoundTrip<Team>(team(),
                              {VN3C1Record, VN3C2Record, VN3C3Record, VN3CoachesRecords, VN3C6Record, VN3C7Record},
                              +[](std::string_view line, Team& t) {
                                  return LoadVN3C1Rec(line, t) || LoadVN3C2Rec(line, t) || LoadVN3C3Rec(line, t) ||
                                         LoadVN3C4Rec(line, t) || LoadVN3C5Rec(line, t) || LoadVN3C6Rec(line, t) ||
                                         LoadVN3C7Rec(line, t);
                              });
    }
    {
        SCOPED_TRACE("coach");
        expectRoundTrip<Coach>(coach(), {VN3CoachesRecordFull}, LoadVN3CoachesRec);
    }
    {
        SCOPED_TRACE("athlete");
        expectRoundTrip<Athlete>(athlete(), {VN3AthDetailRecords}, LoadVN3AthleteRec);
    }
    {
        SCOPED_TRACE("field event result");
        // The result writers and the entry writers below feed the same `LoadVN3EventRec`.
        expectRoundTrip<IndividualEvent>(fieldResult(), {VN3E1RecordResults, VN3E2RecordResults}, LoadVN3EventRec);
    }
    {
        SCOPED_TRACE("mile entry");
        expectRoundTrip<IndividualEvent>(mileEntry(), {VN3E1RecordEntries, VN3E2RecordEntries}, LoadVN3EventRec);
    }
    {
        SCOPED_TRACE("relay result");
        // F3 lines carry the legs. For the nine-leg entry below, more than one F3 line is written
        // and read into the same `Relay`.
        expectRoundTrip<Relay>(relayResult(), {VN3F1RecordResults, VN3F2RecordResults, VN3F3Record},
                               LoadVN3RelayRec);
    }
    {
        SCOPED_TRACE("relay entry");
        expectRoundTrip<Relay>(relayEntry(), {VN3F1RecordEntries, VN3F2RecordEntries, VN3F3Record},
                               LoadVN3RelayRec);
    }
    {
        SCOPED_TRACE("record");
        expectRoundTrip<TrackRecord>(trackRecord(), {VN3RecordRecords}, LoadVN3RecordRec);
    }
    {
        SCOPED_TRACE("standard");
        expectRoundTrip<Standard>(standard(), {VN3StandardRecord}, LoadVN3StandardRec);
    }
}

TEST_F(Vn3RoundTrip, BestMarksTitle) {
    const auto lines = writeAndCheck([](Output& out) { return VN3B1RecordBestTimes(out, "Best Marks  Outdoors", ymd(2024, 6, 1)); });
    ASSERT_EQ(lines.size(), 1u);
    // Columns 92–107 hold the start and end dates, each as "MM/DD-YY". With one date given, both
    // are 06/01-24, and both come back equal to it.
    EXPECT_EQ(lines[0].substr(92, 16), "06/01-2406/01-24");
    Meet read;
    ASSERT_TRUE(LoadVN3B1Rec(lines[0], read));
    EXPECT_EQ(read.mName, "Best Marks  Outdoors");
    EXPECT_EQ(read.Start, ymd(2024, 6, 1));
    EXPECT_EQ(read.End, ymd(2024, 6, 1));
}

TEST_F(Vn3RoundTrip, AthleteLinesAndNamesSplitOverColumns) {
    Athlete a;
    a.Sex = "M";
    a.AthleteNo = 5;
    // The 18 characters split as 15 at columns 8–22 and the remaining 3 at columns 98 on. The
    // blank at the split opens the second part, " Xy", and is kept there, so joining the parts
    // gives the name back exactly.
    a.Last = "Van Der Berg Jr Xy";  // a blank exactly where the name is split (after character 15)
    a.First = "Jo";
    a.MedCondition = "Asthma";
    const auto lines = writeAndCheck([&](Output& out) { return VN3AthDetailRecords(out, a); });

    // D1 to D7 always; from D8 on only lines with something in them (here DA only).
    std::vector<std::string> types;
    for (const auto& line : lines) types.push_back(line.substr(0, 2));
    EXPECT_EQ(types, (std::vector<std::string>{"D1", "D2", "D4", "D6", "D7", "DA"}));
    EXPECT_EQ(lines[0].substr(8, 15), "Van Der Berg Jr");
    EXPECT_EQ(lines[0].substr(98, 5), " Xy  ");
    // Columns 53–62 are left blank when no birth date is set.
    EXPECT_EQ(lines[0].substr(53, 10), "          ") << "no birth date: no date and no age";

    Athlete read;
    for (const auto& line : lines) ASSERT_TRUE(LoadVN3AthleteRec(line, read));
    EXPECT_EQ(read.Last, a.Last);
    EXPECT_EQ(read.MedCondition, "Asthma");

    Athlete twenty;
    twenty.Last = "Abcdefghijklmnopqrst";
    const auto d1 = writeAndCheck([&](Output& out) { return VN3AthDetailRecords(out, twenty); });
    // A 20-character name fills both parts: 15 + 5.
    EXPECT_EQ(d1[0].substr(8, 15), "Abcdefghijklmno");
    EXPECT_EQ(d1[0].substr(98, 5), "pqrst");
    ASSERT_TRUE(LoadVN3AthleteRec(d1[0], read));
    EXPECT_EQ(read.Last, twenty.Last);
    // `read` still holds "Jo" from the first athlete, and reading the new D1 clears it.
    EXPECT_EQ(read.First, "") << "a new D1 starts a new athlete";
}

TEST_F(Vn3RoundTrip, EntryAndResultFormsOfTheEventLine) {
    IndividualEvent e = fieldResult();
    // DISTANCE 100 and SCORE 1052 appear as "10.52" in the lines below: the score is written as
    // hundredths.
    e.DISTANCE = 100;
    e.EVENT = 1;
    e.SCORE = 1052;
    const auto lines = writeAndCheck([&](Output& out) {
        return VN3E1RecordEntries(out, e) && VN3E1RecordResults(out, e) && VN3E2RecordResults(out, e);
    });
    ASSERT_EQ(lines.size(), 3u);
    const std::string& entry = lines[0];
    const std::string& result = lines[1];
    // Column 13 holds the event kind in the entry form and the athlete's sex in the result form.
    EXPECT_EQ(entry.substr(13, 1), "T") << "event kind";
    EXPECT_EQ(result.substr(13, 1), "F") << "athlete's sex";
    // In the entry form, columns 42–52 hold the mark as Mark_YD "M", Timing "A", then the score
    // right-aligned. The result form leaves them blank.
    EXPECT_EQ(entry.substr(42, 11), "MA   10.52 ");
    EXPECT_EQ(result.substr(42, 11), std::string(11, ' '));
    EXPECT_EQ(entry.substr(91, 1), "C");
    EXPECT_EQ(entry.substr(26, 6), "      ");
    EXPECT_EQ(result.substr(26, 6), "1314YD");
    // Points 1250 appear as hundredths: "   12.50".
    EXPECT_EQ(result.substr(54, 8), "   12.50");
    // The 12-character specification is stored with its last four characters ("26kg") in columns
    // 106–109 and its first eight in columns 110–117. The expected bytes are Windows-1252, where
    // "ñ" is one byte.
    EXPECT_EQ(result.substr(106, 12), toWindows1252("26kgSeñor 7."));
    EXPECT_EQ(lines[2].substr(3, 8), "   10.52");

    IndividualEvent read;
    for (const auto& line : lines) ASSERT_TRUE(LoadVN3EventRec(line, read));
    EXPECT_EQ(read.SCORE, 1052);
    EXPECT_EQ(read.Ev_Spec, "Señor 7.26kg");
}

// A result of a preliminary round has "P" in column 3, so its line starts like a heat-and-lane
// line; its mark tells it apart and comes back.
TEST_F(Vn3RoundTrip, PreliminaryResultsAreNotTakenForHeatAndLaneLines) {
    IndividualEvent prelim = fieldResult();
    prelim.F_P = "P";
    expectRoundTrip<IndividualEvent>(prelim, {VN3E1RecordResults, VN3E2RecordResults}, LoadVN3EventRec);
    Relay relayPrelim = relayResult();
    relayPrelim.F_P = "P";
    expectRoundTrip<Relay>(relayPrelim, {VN3F1RecordResults, VN3F2RecordResults, VN3F3Record}, LoadVN3RelayRec);
}

TEST_F(Vn3RoundTrip, CoachFlagsAndRegionColumn) {
    Coach c;
    c.cLastName = "Ng";
    // Columns 97–102 hold six Y/N flags. With both "only" flags set, the first two come out as N.
    c.FemaleOnly = c.MaleOnly = true;  // contradictory: neither "only" flag goes out
    c.PrimaryMale = true;
    const auto lines = writeAndCheck([&](Output& out) { return VN3CoachesRecordFull(out, c); });
    EXPECT_EQ(lines[0].substr(97, 6), "NNYNNY");

    // A three-character region puts its last character into the description's column 105; a
    // two-character region leaves a long description whole.
    Team t;
    t.Region = "XII";
    t.RegionDesc = "Doce";
    Team two;
    two.Region = "NC";
    two.RegionDesc = "Northern California";
    const auto c4 = writeAndCheck([&](Output& out) { return VN3CoachesRecords(out, t) && VN3CoachesRecords(out, two); });
    // With "XII", columns 92–93 hold "XI", "Doce" starts at column 94, and the third "I" sits at
    // index 104. The reader rejoins the region as "XII" and leaves that "I" out of the
    // description.
    EXPECT_EQ(c4[0].substr(92, 22), "XIDoce      I         ");
    Team read;
    ASSERT_TRUE(LoadVN3C4Rec(c4[0], read));
    EXPECT_EQ(read.Region, "XII");
    EXPECT_EQ(read.RegionDesc, "Doce");
    Team readTwo;
    ASSERT_TRUE(LoadVN3C4Rec(c4[1], readTwo));
    EXPECT_EQ(readTwo.Region, "NC");
    // The two-character region's 19-character description runs from column 94 past index 104 and
    // comes back whole.
    EXPECT_EQ(readTwo.RegionDesc, "Northern California");
}

TEST_F(Vn3RoundTrip, ReadersOfLinesFromOtherPrograms) {
    // E2 with heat, lane and a second result; E3; F1 with an event specification; a G1 with a
    // two-digit year.
    auto line = [](std::string columns) {
        columns.resize(120, ' ');
        return columns;
    };
    IndividualEvent event;
    // This E1 line comes first, so the E2 and E3 lines that follow add to the same event.
    ASSERT_TRUE(LoadVN3EventRec(line("E1M   12SmithMM   100A0099"), event));
    std::string e2 = line("E2F   10.52M A -0.0");
    e2.replace(41, 5, " 3  4");
    e2.replace(56, 18, "P   10.61MQA+0.4 X");
    e2.replace(103, 5, "    7");
    ASSERT_TRUE(LoadVN3EventRec(e2, event));
    // The wind text "-0.0" in the E2 line comes back as "NWI".
    EXPECT_EQ(event.Wind, "NWI");
    EXPECT_EQ(event.Heat, 3);
    EXPECT_EQ(event.Lane, 4);
    EXPECT_EQ(event.F_P2, "P");
    EXPECT_EQ(event.SCORE2, 1061);
    EXPECT_EQ(event.NT2, 1);
    EXPECT_EQ(event.Wind2, "+0.4");
    EXPECT_EQ(event.Place2, 7);

    std::string e3 = line("E3F    5.25M");
    e3.replace(44, 8, "    6.10");
    e3.replace(53, 7, "     0K");
    e3.replace(62, 10, "   12 2 34");
    ASSERT_TRUE(LoadVN3EventRec(e3, event));
    EXPECT_EQ(event.E3Event, 9);
    EXPECT_EQ(event.E3Mark, -610);
    EXPECT_EQ(event.SCORE, 525) << "read as in E2, signed by the E1's distance";
    EXPECT_EQ(event.E3Number1, -12);
    EXPECT_EQ(event.E3Number2, 2);
    EXPECT_EQ(event.E3Number3, 34);

    std::string f1 = line("F1ABCDA       M   400S0099");
    // The specification's last four characters sit before its first eight, as the event writer
    // stores them.
    f1.replace(106, 12, "6lbsWeight 1");
    Relay relay;
    ASSERT_TRUE(LoadVN3RelayRec(f1, relay));
    EXPECT_EQ(relay.Ev_Spec, "Weight 16lbs");  // 107-110 continue 111-118
    EXPECT_EQ(relay.EVENT, 17);

    std::string g1 = line("G1FM     0S");
    g1.replace(93, 2, "87");
    TrackRecord record;
    ASSERT_TRUE(LoadVN3RecordRec(g1, record));
    // A two-digit year is kept as given.
    EXPECT_EQ(record.REC_YEAR, "87");

    EXPECT_FALSE(LoadVN3EventRec(line("F1"), event));
    // `make_unique` supplies a fresh `Athlete` lvalue for the reader to fill. The reader refuses
    // the D3 line.
    EXPECT_FALSE(LoadVN3AthleteRec(line("D3"), *std::make_unique<Athlete>()));
    EXPECT_EQ(event.E3Number3, 34) << "a line the reader does not handle changes nothing";
}

TEST_F(Vn3RoundTrip, WriteFailureIsReportedUnderTheWritersName) {
    // Every write to /dev/full fails. The test is skipped where that device does not exist.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    Output out("/dev/full");
    // The failure prompt names the writer. The script answers it with Abort, and `scriptDone`
    // confirms the prompt was shown.
    ui.answer("Error Source: basExpVN3.VN3AthDetailRecords", Answer::Abort);
    EXPECT_FALSE(VN3AthDetailRecords(out, athlete()));
    // A line that failed to be written is not counted.
    EXPECT_EQ(out.lineNumber(), 0);
    EXPECT_TRUE(ui.scriptDone());
}

}  // namespace
}  // namespace sk::vn3
