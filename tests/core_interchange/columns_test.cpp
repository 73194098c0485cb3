// Where every value goes on its line, column by column, as the interchange format lays the lines
// out. The tables below are the format's own description, kept apart from the writers' layouts: a
// field moved by one column fails here even when its reader moved with it. Every character a
// writer puts on a line must be one the table expects.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/interchange/vn3_file_types.h"
#include "core/interchange/vn3_line.h"
#include "core/interchange/vn3_writers.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "ymd.h"

namespace sk::vn3 {
namespace {

// `length` characters, none of them blank, different from those of other seeds at most places.
std::string patterned(int seed, std::size_t length) {
    // Steps through 62 letters and digits, each seed starting 7 places further on and wrapping
    // around: seed 1 starts at H, so patterned(1, 3) is "HIJ", and values longer than 62 repeat.
    static constexpr std::string_view kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += kCharacters[(static_cast<std::size_t>(seed) * 7 + i) % kCharacters.size()];
    return text;
}

// What one field puts into columns first..last of the first line of type `line`.
struct Column {
    // The type as lineType reports it; only the first line of that type in the file is checked.
    std::string line;
    int first;
    int last;
    // The whole width of the columns, blanks included, so a field shorter than its columns also
    // proves the blanks after it.
    std::string expected;
};

// Characters fromChar, fromChar+1, ... of `value`, left-justified in the columns.
Column text(std::string line, int first, int last, const std::string& value, int fromChar = 1) {
    // fromChar counts from 1, and a start past the end clamps so the columns expect all blanks.
    // For text("C1", 102, 106, team.TName, 26) the 30-character name gives its characters 26-30;
    // counts are in bytes, which match characters for the ASCII values used here.
    const auto width = static_cast<std::size_t>(last - first + 1);
    std::string part = value.substr(std::min(value.size(), static_cast<std::size_t>(fromChar - 1)), width);
    part.resize(width, ' ');
    return {std::move(line), first, last, part};
}

// `value` right-justified in the columns.
Column right(std::string line, int first, int last, const std::string& value) {
    const auto width = static_cast<std::size_t>(last - first + 1);
    // Blanks fill the left: right("E2", 50, 54, "3") expects four blanks and then 3.
    return {std::move(line), first, last, std::string(width - std::min(width, value.size()), ' ') + value};
}

// Each test writes into a scratch home directory; ui gathers the messages that the last test
// compares.
class Vn3Columns : public ::testing::Test {
protected:
    test::TempHome home;
    test::ScriptedUi ui;

    // The lines `write` writes, as they are in the file.
    std::vector<std::string> written(const std::function<bool(Output&)>& write) {
        const auto file = home / "COLUMNS.TCL";
        {
            Output out(file);
            // The writers must report success; the refusal test returns instead whether nothing
            // was written.
            EXPECT_TRUE(write(out));
            out.close();
        }
        std::ifstream in(file, std::ios::binary);
        // Binary mode keeps the CR LF endings and the Windows-1252 bytes as they are on disk.
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<std::string> lines;
        // Cuts the file into records of kRecordLength; each must be a line of kLineLength
        // characters followed by CR LF, and a trailing partial record is not read.
        for (std::size_t at = 0; at + kRecordLength <= bytes.size(); at += kRecordLength) {
            EXPECT_EQ(bytes.substr(at + kLineLength, 2), "\r\n");
            lines.push_back(bytes.substr(at, kLineLength));
        }
        return lines;
    }

    // Each column holds what the table says, and nothing on the lines stands outside the table (the
    // line type and the checksum aside).
    static void expectColumns(const std::vector<std::string>& lines, const std::vector<Column>& columns) {
        // One shadow line per line read, where columns that some table entry claims are marked
        // with x.
        std::vector<std::string> covered(lines.size(), std::string(kLineLength, ' '));
        for (const auto& column : columns) {
            SCOPED_TRACE(column.line + " " + std::to_string(column.first) + "-" + std::to_string(column.last));
            std::size_t at = 0;
            while (at < lines.size() && lineType(lines[at]) != column.line) ++at;
            // ASSERT returns from expectColumns, so a missing line type also skips the remaining
            // entries and the scan for stray characters.
            ASSERT_LT(at, lines.size()) << "no line of this type";
            const auto first = static_cast<std::size_t>(column.first - 1);
            EXPECT_EQ(lines[at].substr(first, column.expected.size()), column.expected);
            // The columns are marked even when the comparison fails, so a wrong value is reported
            // once and not again as a stray character.
            covered[at].replace(first, column.expected.size(), std::string(column.expected.size(), 'x'));
        }
        for (std::size_t at = 0; at < lines.size(); ++at) {
            const std::string type = lineType(lines[at]);
            // Starts after the type, two or three characters, and stops before the checksum in
            // columns 119-120. A results E2 line has type E2, so its column 3 is checked as a
            // field; an E2P line is checked from column 4.
            for (std::size_t c = type.size(); c < 118; ++c)
                EXPECT_TRUE(lines[at][c] == ' ' || covered[at][c] == 'x')
                    << type << " column " << c + 1 << " holds '" << lines[at][c] << "' that no field puts there";
        }
    }
};

TEST_F(Vn3Columns, HeaderMeetAndTeamLines) {
    // The file kind gives both the code 02 in columns 3-4 and the name in 5-29; the 2024 date
    // takes the hyphen form 05/18-24 and 15:07 becomes 03:07 PM.
    const Header header{kMeetEntries, patterned(1, 25), "SK 4.1Ce", ymd(2024, 5, 18),
                        std::chrono::minutes{15 * 60 + 7}, "SK"};
    // The meet dates fall on both sides of 2000, so both date forms show: 12/31/99 and 01/02-00.
    Meet meet{patterned(2, 45), patterned(3, 45), ymd(1999, 12, 31), ymd(2000, 1, 2), "D", ymd(1999, 6, 1), "T",
              patterned(4, 50), "O"};
    // Every text field is filled to its full length with patterned so each cut and each
    // continuation shows; a field left short would leave blanks that hide a misplaced column.
    Team team;
    team.TCode = "ABCDE";
    team.TName = patterned(5, 30);
    team.Text1 = patterned(6, 25);
    team.Text2 = patterned(7, 25);
    team.Short = patterned(8, 16);
    team.AltAbbr = patterned(9, 6);
    team.Mailto = patterned(10, 30);
    team.TAddr = patterned(11, 30);
    team.TCity = patterned(12, 30);
    // Three letters for two columns: the table expects NE, as it expects ABCD from the five-letter
    // TCode.
    team.TState = "NEW";
    team.TZip = patterned(13, 10);
    team.TCntry = "ESP";
    team.TType = "S";
    team.Day = patterned(14, 20);
    team.Eve = patterned(15, 20);
    team.FAX = patterned(16, 20);
    team.EMail = patterned(17, 50);
    team.Region = "XII";
    team.RegionDesc = patterned(18, 20);
    // Five coach names: VN3CoachesRecords puts the first three on the C4 line and the last two on
    // C5.
    for (int seed = 19; seed < 24; ++seed) team.CoachNames.push_back(patterned(seed, 25));
    team.Contact = patterned(24, 30);

    // The writers are joined with &&, so the first that fails stops the rest and written sees
    // false.
    const auto lines = written([&](Output& out) {
        return VN3A1Record(out, header) && VN3B1Record(out, meet) && VN3B2Record(out, meet) &&
               VN3C1Record(out, team) && VN3C2Record(out, team) && VN3C3Record(out, team) &&
               VN3CoachesRecords(out, team) && VN3C6Record(out, team) && VN3C7Record(out, team);
    });
    const auto& names = team.CoachNames;
    // Fields that outrun their first columns continue elsewhere: the 30-character name gives
    // characters 1-25 to C1 7-31 and 26-30 to C1 102-106, Short gives 1-12 to 82-93 and 13-16 to
    // 107-110, TCity gives 1-20 to C2 and 21-30 to C6 73-82.
    expectColumns(lines, {
        text("A1", 3, 4, "02"), text("A1", 5, 29, "Meet Entries"), text("A1", 30, 54, header.owner),
        text("A1", 55, 62, "SK 4.1Ce"), text("A1", 63, 70, "05/18-24"), text("A1", 71, 78, "03:07 PM"),
        text("A1", 79, 80, "01"),
        text("B1", 3, 47, meet.mName), text("B1", 48, 92, meet.Location), text("B1", 93, 100, "12/31/99"),
        text("B1", 101, 108, "01/02-00"), text("B1", 109, 109, "D"), text("B1", 110, 117, "06/01/99"),
        text("B1", 118, 118, "T"),
        text("B2", 3, 47, meet.Remarks), text("B2", 59, 59, "O"),
        text("C1", 3, 6, "ABCD"), text("C1", 7, 31, team.TName), text("C1", 32, 56, team.Text1),
        text("C1", 57, 81, team.Text2), text("C1", 82, 93, team.Short), text("C1", 96, 101, team.AltAbbr),
        text("C1", 102, 106, team.TName, 26), text("C1", 107, 110, team.Short, 13), text("C1", 112, 112, "E"),
        text("C2", 3, 27, team.Mailto), text("C2", 28, 52, team.TAddr), text("C2", 53, 72, team.TCity),
        text("C2", 73, 74, "NE"), text("C2", 75, 84, team.TZip), text("C2", 100, 102, "ESP"),
        text("C2", 105, 105, "S"), text("C2", 108, 108, "W"),
        text("C3", 3, 14, team.Day), text("C3", 15, 26, team.Eve), text("C3", 27, 38, team.FAX),
        text("C3", 69, 118, team.EMail),
        text("C4", 3, 27, names[0]), text("C4", 33, 57, names[1]), text("C4", 63, 87, names[2]),
        text("C4", 93, 94, "XI"), text("C4", 95, 104, team.RegionDesc), text("C4", 105, 105, "I"),
        text("C4", 106, 114, team.RegionDesc, 12),
        text("C5", 3, 27, names[3]), text("C5", 33, 57, names[4]),
        text("C6", 63, 67, team.Mailto, 26), text("C6", 68, 72, team.TAddr, 26), text("C6", 73, 82, team.TCity, 21),
        text("C6", 83, 90, team.Eve, 13), text("C6", 91, 98, team.Day, 13), text("C6", 99, 106, team.FAX, 13),
        text("C7", 3, 32, team.Contact),
    });
}

TEST_F(Vn3Columns, CoachAndAthleteLines) {
    // The six flags false, true, false, true, false, true are written as NYNYNY in columns 98-103
    // of C8.
    Coach coach{patterned(30, 20), patterned(31, 20), patterned(32, 15), patterned(33, 20), patterned(34, 20),
                false, true, false, true, false, true,
                patterned(35, 50), patterned(36, 15), patterned(37, 15), patterned(38, 15), patterned(39, 15)};
    Athlete a;
    a.Sex = "F";
    a.AthleteNo = 12345;
    a.Last = patterned(40, 20);
    a.First = patterned(41, 20);
    a.Initial = "Q";
    a.id_no = patterned(42, 15);
    a.Comp_No = 98765;
    // A birth date before 2000 takes the slash form, 02/28/98, in D1 columns 54-61.
    a.Birth = ymd(1998, 2, 28);
    a.Age = 26;
    // Class, group and state are three letters for two columns; the table expects JU, SP and MU.
    a.Class = "JUN";
    a.Group = "SPR";
    a.City = patterned(43, 30);
    a.State = "MUN";
    a.Inactive = true;
    a.SubGr = "HUR";
    a.Addr = patterned(44, 30);
    a.SecAddr = patterned(45, 30);
    a.ZIP = patterned(46, 10);
    a.Cntry = "ESP";
    a.DayP1 = patterned(47, 20);
    a.EveP1 = patterned(48, 20);
    a.faxP1 = patterned(49, 20);
    a.DayP2 = patterned(50, 20);
    a.Reg2 = patterned(51, 15);
    a.Reg3 = patterned(52, 12);
    a.Prev_Yr = "23";
    a.Curr_Yr = "24";
    a.RegDate = ymd(2024, 1, 15);
    // These three dates go to D4 in the eight-digit month-day-year form, 01152024, 09011999 and
    // 10102010.
    a.DateClubJoined = ymd(1999, 9, 1);
    a.DateGroupJoined = ymd(2010, 10, 10);
    a.City2 = patterned(53, 30);
    a.State2 = "AND";
    a.Zip2 = patterned(54, 10);
    a.Cntry2 = "ESP";
    a.Addr2 = patterned(55, 30);
    a.CusPrompt3 = patterned(56, 20);
    a.CusValue3 = patterned(57, 20);
    a.Mailto = patterned(58, 40);
    a.DoctorName = patterned(59, 30);
    a.DoctorPhone = patterned(60, 20);
    a.EmerContact = patterned(61, 30);
    a.EmerPhone = patterned(62, 20);
    a.EveP2 = patterned(63, 20);
    a.FaxP2 = patterned(64, 20);
    // The 50 characters of EMail spread over two lines: 1-36 in D9 43-78, 37-40 in D9 115-118 and
    // 41-50 in DG 103-112.
    a.EMail = patterned(65, 50);
    a.Email2 = patterned(66, 50);
    // MedCondition's 120 characters fill DA columns 3-118 with 116 and DC columns 103-106 with the
    // last four; Medication does the same with DB and DC 107-110.
    a.MedCondition = patterned(67, 120);
    a.Medication = patterned(68, 120);
    a.CusPrompt1 = patterned(69, 20);
    a.CusValue1 = patterned(70, 20);
    a.CusPrompt2 = patterned(71, 20);
    a.CusValue2 = patterned(72, 20);
    a.SecondaryFirst2 = patterned(73, 20);
    a.PrimaryLast = patterned(74, 20);
    a.PrimaryFirst1 = patterned(75, 20);
    a.PrimaryFirst2 = patterned(76, 20);
    a.SecondaryLast = patterned(77, 20);
    a.SecondaryFirst1 = patterned(78, 20);
    a.MailTo2 = patterned(79, 40);
    a.SecAddr2 = patterned(80, 30);
    a.Pref = patterned(81, 20);
    a.CellP1 = patterned(82, 20);
    a.EveP1P2 = patterned(83, 20);
    a.CellP2 = patterned(84, 20);
    a.CellP1P2 = patterned(85, 20);
    a.EveP2P2 = patterned(86, 20);
    a.Email1P2 = patterned(87, 50);
    a.Email2P2 = patterned(88, 50);
    a.CellP2P2 = patterned(89, 20);
    a.Middle = patterned(90, 20);
    a.CellAthlete = patterned(91, 20);
    a.EmailAthlete = patterned(92, 50);

    const auto lines = written([&](Output& out) {
        return VN3CoachesRecordFull(out, coach) && VN3AthDetailRecords(out, a);
    });
    // The D1 name and number fields continue at the end of their own line: Last takes 9-23 and
    // then characters 16-20 in 99-103, First 24-35 then 13-20 in 104-111, id_no 37-48 then 13-15
    // in 116-118.
    expectColumns(lines, {
        text("C8", 3, 22, coach.cLastName), text("C8", 23, 42, coach.cFirstName), text("C8", 43, 57, coach.cTitle),
        text("C8", 58, 77, coach.cPhone), text("C8", 78, 97, coach.cCell), text("C8", 98, 103, "NYNYNY"),
        text("C9", 3, 52, coach.cEMail), text("C9", 53, 67, coach.Cert1), text("C9", 68, 82, coach.Cert2),
        text("C9", 83, 97, coach.Cert3), text("C9", 98, 112, coach.Cert4),

        text("D1", 3, 3, "F"), right("D1", 4, 8, "12345"), text("D1", 9, 23, a.Last), text("D1", 24, 35, a.First),
        text("D1", 36, 36, "Q"), text("D1", 37, 48, a.id_no), right("D1", 49, 53, "98765"),
        text("D1", 54, 61, "02/28/98"), right("D1", 62, 63, "26"), text("D1", 64, 65, "JU"),
        text("D1", 68, 69, "SP"), text("D1", 70, 89, a.City), text("D1", 90, 91, "MU"), text("D1", 92, 92, "N"),
        text("D1", 96, 96, "X"), text("D1", 98, 98, "N"), text("D1", 99, 103, a.Last, 16),
        text("D1", 104, 111, a.First, 13), text("D1", 112, 114, "HUR"), text("D1", 115, 115, "R"),
        text("D1", 116, 118, a.id_no, 13),
        text("D2", 3, 27, a.Addr), text("D2", 28, 52, a.SecAddr), text("D2", 53, 62, a.ZIP),
        text("D2", 63, 65, "ESP"), text("D2", 78, 89, a.DayP1), text("D2", 90, 101, a.EveP1),
        text("D2", 102, 113, a.faxP1),
        text("D4", 27, 38, a.DayP2), text("D4", 39, 50, a.Reg2), text("D4", 51, 62, a.Reg3),
        text("D4", 63, 64, "23"), text("D4", 65, 66, "24"), text("D4", 67, 69, a.Reg2, 13),
        text("D4", 70, 77, "01152024"), text("D4", 78, 85, "09011999"), text("D4", 86, 93, "10102010"),
        text("D6", 33, 62, a.City2), text("D6", 63, 65, "AND"), text("D6", 66, 75, a.Zip2),
        text("D6", 76, 78, "ESP"), text("D6", 79, 108, a.Addr2), text("D6", 109, 118, a.City, 21),
        text("D7", 3, 22, a.CusPrompt3), text("D7", 23, 42, a.CusValue3), text("D7", 43, 72, a.Mailto),
        text("D7", 73, 77, a.Addr, 26), text("D7", 78, 82, a.SecAddr, 26), text("D7", 83, 90, a.EveP1, 13),
        text("D7", 91, 98, a.DayP1, 13), text("D7", 99, 106, a.faxP1, 13), text("D7", 107, 116, a.Mailto, 31),
        text("D8", 3, 32, a.DoctorName), text("D8", 33, 52, a.DoctorPhone), text("D8", 53, 82, a.EmerContact),
        text("D8", 83, 102, a.EmerPhone),
        text("D9", 3, 22, a.EveP2), text("D9", 23, 42, a.FaxP2), text("D9", 43, 78, a.EMail),
        text("D9", 79, 114, a.Email2), text("D9", 115, 118, a.EMail, 37),
        text("DA", 3, 118, a.MedCondition), text("DB", 3, 118, a.Medication),
        text("DC", 3, 22, a.CusPrompt1), text("DC", 23, 42, a.CusValue1), text("DC", 43, 62, a.CusPrompt2),
        text("DC", 63, 82, a.CusValue2), text("DC", 83, 102, a.SecondaryFirst2),
        text("DC", 103, 106, a.MedCondition, 117), text("DC", 107, 110, a.Medication, 117),
        text("DD", 3, 22, a.PrimaryLast), text("DD", 23, 42, a.PrimaryFirst1), text("DD", 43, 62, a.PrimaryFirst2),
        text("DD", 63, 82, a.SecondaryLast), text("DD", 83, 102, a.SecondaryFirst1),
        text("DE", 3, 42, a.MailTo2), text("DE", 43, 72, a.SecAddr2), text("DE", 73, 80, a.DayP2, 13),
        text("DE", 81, 100, a.Pref), text("DE", 102, 115, a.Email2, 37),
        text("DG", 3, 22, a.CellP1), text("DG", 23, 42, a.EveP1P2), text("DG", 43, 62, a.CellP2),
        text("DG", 63, 82, a.CellP1P2), text("DG", 83, 102, a.EveP2P2), text("DG", 103, 112, a.EMail, 41),
        text("DH", 3, 42, a.Email1P2), text("DH", 43, 82, a.Email2P2), text("DH", 83, 102, a.CellP2P2),
        text("DH", 103, 112, a.Email1P2, 41),
        text("DI", 3, 22, a.Middle), text("DI", 23, 42, a.CellAthlete), text("DI", 43, 92, a.EmailAthlete),
        text("DI", 93, 102, a.Email2P2, 41),
    });
}

// An event whose values differ where they can, so each expected column points at one field: EVENT
// 5 is written E, LO_HI 1314 and its bracket give 1314 and 1314YD, points 1250 and score 1052 are
// written 12.50 and 10.52.
IndividualEvent hurdles() {
    IndividualEvent e;
    e.AthleteSex = "F";
    e.AthleteNo = 12345;
    // Eight letters, of which columns 9-13 keep Abcde.
    e.Last = "Abcdefgh";
    e.EventSex = "F";
    e.DISTANCE = 100;
    e.EVENT = 5;
    e.LO_HI = 1314;
    e.Bracket = BracketText{13, 14, "Y", "D"};
    e.Points = 1250;
    e.MTEV = 12;
    e.MTEVX = "A";
    e.BRACKET = 2;
    e.Division = "JUV";
    e.Ev_Spec = "Abcdefghijkl";
    e.Misc = "N";
    e.SCORE = 1052;
    e.Mark_YD = "M";
    e.Timing = "H";
    e.Ex = "X";
    e.F_P = "P";
    e.Wind = "+1.5";
    e.AgeGroups = "A";
    e.Place = 3;
    e.Heat = 2;
    e.Lane = 4;
    return e;
}

TEST_F(Vn3Columns, IndividualEventLines) {
    const IndividualEvent e = hurdles();
    const auto results = written([&](Output& out) { return VN3E1RecordResults(out, e) && VN3E2RecordResults(out, e); });
    // Columns that both the results and the entries writers put on E1; each list below adds what
    // only one of them writes.
    const std::vector<Column> shared{
        text("E1", 3, 3, "F"), right("E1", 4, 8, "12345"), text("E1", 9, 13, "Abcde"), text("E1", 15, 15, "F"),
        right("E1", 16, 21, "100"), text("E1", 22, 22, "E"), text("E1", 23, 26, "1314"), right("E1", 65, 67, "12"),
        text("E1", 84, 84, "A"), text("E1", 107, 110, "ijkl"), right("E1", 111, 118, "Abcdefgh"),
    };
    auto columns = shared;
    // Results put the points on E1 at 55-62 and the mark 10.52 on E2 at 4-11; with a mark there
    // lineType reads E2, so column 3, holding P, is checked as a field.
    columns.insert(columns.end(), {
        text("E1", 14, 14, "F"), text("E1", 27, 32, "1314YD"), right("E1", 55, 62, "12.50"),
        text("E2", 3, 3, "P"), right("E2", 4, 11, "10.52"), text("E2", 12, 12, "M"), text("E2", 14, 14, "H"),
        text("E2", 15, 19, "+1.5"), text("E2", 20, 20, "X"), text("E2", 33, 33, "A"), right("E2", 50, 54, "3"),
    });
    expectColumns(results, columns);

    const auto entries = written([&](Output& out) { return VN3E1RecordEntries(out, e) && VN3E2RecordEntries(out, e); });
    columns = shared;
    // Entries carry the score 10.52 on E1 at 45-52 instead, and their E2 line has blank columns
    // 4-11, so lineType reads it as E2P.
    columns.insert(columns.end(), {
        text("E1", 14, 14, "T"), text("E1", 43, 44, "MH"), right("E1", 45, 52, "10.52"), text("E1", 53, 53, "N"),
        right("E1", 68, 69, "2"), text("E1", 81, 81, "X"), text("E1", 92, 92, "C"), text("E1", 95, 95, "X"),
        text("E1", 99, 101, "JUV"),
        text("E2P", 20, 20, "X"), right("E2P", 42, 43, "2"), right("E2P", 44, 46, "4"),
    });
    expectColumns(entries, columns);
}

Relay relay() {
    Relay r;
    r.TCode = "ABCDE";
    r.Letter = "A";
    r.EventSex = "X";
    // Event 19 is written W, the letter the codes test pairs with 19.
    r.DISTANCE = 1600;
    r.EVENT = 19;
    r.LO_HI = 1599;
    r.Bracket = BracketText{15, 99, "L", "L"};
    r.Points = 500;
    r.MTEV = 31;
    r.MTEVX = "B";
    r.BRACKET = 3;
    r.Division = "OPN";
    r.AthsInRelay = 4;
    r.Misc = "N";
    r.SCORE = 20312;
    r.Mark_YD = "M";
    r.Timing = "A";
    r.Ex = "X";
    r.F_P = "F";
    r.Place = 2;
    r.Heat = 1;
    r.Lane = 5;
    // Leg 3 has no runner: legs are placed by leg number in blocks of 13 columns from column 3, so
    // leg 4 starts at column 42 and columns 29-41 stay blank.
    r.legs = {{1, "M", 12345, "Abcdefg"}, {2, "F", 7, "Hijklmn"}, {4, "M", 99, "Opq"}};
    return r;
}

TEST_F(Vn3Columns, RelayLines) {
    const Relay r = relay();
    const std::vector<Column> shared{
        text("F1", 3, 6, "ABCD"), text("F1", 7, 7, "A"), text("F1", 15, 15, "X"), right("F1", 16, 21, "1600"),
        text("F1", 22, 22, "W"), text("F1", 23, 26, "1599"), right("F1", 61, 63, "31"), text("F1", 70, 70, "B"),
        text("F1", 87, 87, "4"), text("F1", 88, 88, "E"),
        // The legs: sex, number, five letters of the name, round, the last digit of the leg.
        text("F3", 3, 15, "M12345AbcdeF1"), text("F3", 16, 28, "F    7HijklF2"), text("F3", 42, 54, "M   99Opq  F4"),
    };
    auto columns = shared;
    // Results write the points 500 as 5.00 on F1 and the time 20312 as 203.12 on F2; entries put
    // the same time on F1 at 45-52.
    columns.insert(columns.end(), {
        text("F1", 27, 32, "1599LL"), right("F1", 55, 60, "5.00"),
        text("F2", 3, 3, "F"), right("F2", 4, 11, "203.12"), text("F2", 12, 12, "M"), text("F2", 14, 14, "A"),
        text("F2", 15, 15, "X"), right("F2", 31, 35, "2"),
    });
    expectColumns(written([&](Output& out) {
                      return VN3F1RecordResults(out, r) && VN3F2RecordResults(out, r) && VN3F3Record(out, r);
                  }),
                  columns);

    columns = shared;
    columns.insert(columns.end(), {
        text("F1", 8, 9, " 0"), text("F1", 43, 44, "MA"), right("F1", 45, 52, "203.12"), text("F1", 53, 53, "N"),
        right("F1", 64, 65, "3"), text("F1", 81, 81, "X"), text("F1", 84, 86, "OPN"), text("F1", 92, 92, "C"),
        right("F2P", 23, 24, "1"), right("F2P", 25, 27, "5"),
    });
    expectColumns(written([&](Output& out) {
                      return VN3F1RecordEntries(out, r) && VN3F2RecordEntries(out, r) && VN3F3Record(out, r);
                  }),
                  columns);
}

TEST_F(Vn3Columns, RecordAndStandardLines) {
    TrackRecord record;
    record.SEX = "F";
    record.DISTANCE = 0;
    record.EVENT = 11;
    record.LO_HI = 1516;
    record.Bracket = BracketText{15, 16, "Y", "Y"};
    record.Event_YM = "M";
    // The negative score is written without its sign, 6.52, as markText does for field marks.
    record.SCORE = -652;
    record.TIMING = "A";
    record.MARK_YM = "M";
    record.RECTEXT = patterned(100, 39);
    record.REC_MONTH = "07";
    record.REC_DAY = "04";
    // The four-digit year is split: 99 in columns 94-95 and the century 19 in 98-99.
    record.REC_YEAR = "1999";
    record.BRACKET = 6;
    record.DIVISION = "YTH";
    record.OUT_DOOR = "O";
    record.EV_SPEC = patterned(101, 8);
    record.AFFILIATION = patterned(102, 24);
    record.RELAYNAMES = patterned(103, 60);
    // The standard's event 2 is written B in column 11, and 4850 is written 48.50 in columns
    // 49-56.
    const Standard standard{"M", 400, 2, 1718, BracketText{17, 18, "Y", "Y"}, "E", patterned(104, 12), 4850};

    expectColumns(written([&](Output& out) {
                      return VN3RecordRecords(out, record) && VN3StandardRecord(out, standard);
                  }),
                  {
                      text("G1", 3, 3, "F"), text("G1", 4, 4, "F"), right("G1", 5, 10, "0"), text("G1", 11, 11, "M"),
                      text("G1", 13, 16, "1516"), text("G1", 17, 22, "1516YY"), text("G1", 23, 23, "M"),
                      right("G1", 41, 48, "6.52"), text("G1", 49, 49, "A"), text("G1", 50, 50, "M"),
                      text("G1", 51, 89, record.RECTEXT), text("G1", 90, 91, "07"), text("G1", 92, 93, "04"),
                      text("G1", 94, 95, "99"), text("G1", 96, 96, "6"), text("G1", 98, 99, "19"),
                      text("G1", 104, 106, "YTH"), text("G1", 107, 107, "O"), text("G1", 111, 118, record.EV_SPEC),
                      text("G2", 3, 26, record.AFFILIATION), text("G2", 27, 86, record.RELAYNAMES),
                      text("I1", 3, 3, "T"), text("I1", 4, 4, "M"), right("I1", 5, 10, "400"), text("I1", 11, 11, "B"),
                      text("I1", 13, 16, "1718"), text("I1", 17, 22, "1718YY"), text("I1", 23, 23, "E"),
                      text("I1", 24, 35, standard.EV_SPEC), right("I1", 49, 56, "48.50"), text("I1", 57, 57, "E"),
                  });
}

// A number wider than its columns is refused with the line, its columns and the value; nothing of
// the record is written. An athlete number beyond five digits would otherwise name another athlete.
TEST_F(Vn3Columns, NumbersTooWideForTheirColumnsAreRefused) {
    Athlete wide;
    wide.Sex = "M";
    // Six digits for the five columns 4-8.
    wide.AthleteNo = 100001;
    IndividualEvent slow = hurdles();
    slow.SCORE = 10'000'000;  // 100000.00 s: nine characters for eight columns
    Relay legs = relay();
    // The second leg's number needs six digits for columns 17-21, the number columns of the leg-2
    // block.
    legs.legs[1].AthleteNo = 123456;

    const auto lines = written([&](Output& out) {
        EXPECT_FALSE(VN3AthDetailRecords(out, wide));
        EXPECT_FALSE(VN3E2RecordResults(out, slow));
        EXPECT_FALSE(VN3F3Record(out, legs));
        // True only if no line reached the file: each refusal happens before any line of its
        // record is written.
        return out.lineNumber() == 0;
    });
    EXPECT_TRUE(lines.empty());
    const std::string intro = "A value does not fit its columns in the interchange file:\r\n";
    // One message per refused record, naming the line type, its columns and the value as it would
    // have been written.
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{intro + "D1 4-8: 100001", intro + "E2 4-11: 100000.00",
                                                       intro + "F3 17-21: 123456"}));

    // One hundredth less is eight characters, exactly the width of columns 4-11, and is written.
    slow.SCORE = 9'999'999;
    EXPECT_EQ(written([&](Output& out) { return VN3E2RecordResults(out, slow); }).front().substr(3, 8), "99999.99");
}

}  // namespace
}  // namespace sk::vn3
