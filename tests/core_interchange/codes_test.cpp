// Checksums, the line builder and the codes inside interchange lines.

#include <gtest/gtest.h>

#include "core/interchange/vn3_checksum.h"
#include "core/interchange/vn3_codes.h"
#include "core/interchange/vn3_line.h"
#include "core/util/windows1252.h"
#include "ymd.h"

namespace sk::vn3 {
namespace {

// Pads the given columns with blanks to a full line and writes the checksum of columns 1-116 into
// the last two columns, leaving columns 117-118 blank, so a test can start from a line that
// VN3CheckLine accepts.
std::string sealed(std::string columns) {
    columns.resize(kLineLength, ' ');
    columns.replace(118, 2, VN3Checksum(std::string_view(columns).substr(0, 116)));
    return columns;
}

TEST(Vn3Checksum, BlankLineAndTheColumnsItCovers) {
    // 116 blanks sum to 3712; by the formula traced in the Windows-1252 test below, (3712 + 3) /
    // 17 = 218 and 218 + 162 = 380, and "08" holds its last two digits reversed, as 175 gives "57"
    // there.
    EXPECT_EQ(VN3Checksum(std::string(116, ' ')), "08");
    const std::string line = sealed("D1M  123Smith");
    ASSERT_TRUE(VN3CheckLine(line));

    std::string outside = line;
    outside.replace(116, 2, "ZZ");
    EXPECT_TRUE(VN3CheckLine(outside)) << "columns 117-118 are not covered";

    // A change of 17 or more in the sum of columns 1-116 always moves the checksum.
    for (const auto& [column, replacement] : {std::pair{1, 'U'}, {40, '1'}, {116, 'z'}, {9, 'd'}}) {
        std::string changed = line;
        changed[static_cast<std::size_t>(column - 1)] = replacement;
        // Each replacement lies 17 or more away from what it replaces: 'D' (68) to 'U' (85) in
        // column 1, blank (32) to '1' (49) in column 40, the 'S' (83) of Smith to 'd' (100) in
        // column 9, blank to 'z' (122) in column 116. Bytes compare as unsigned char.
        const int delta = std::abs(static_cast<unsigned char>(replacement) -
                                   static_cast<unsigned char>(line[static_cast<std::size_t>(column - 1)]));
        // Guards the loop's premise: with a smaller change the quotient by 17 could stay the same
        // and the check below would prove nothing.
        ASSERT_GE(delta, 17) << column;
        EXPECT_FALSE(VN3CheckLine(changed)) << "column " << column;
    }
    // Cut to 119 characters, the line loses the last checksum character and is rejected.
    EXPECT_FALSE(VN3CheckLine(line.substr(0, 119)));
}

TEST(Vn3Checksum, SwimmingLines) {
    // 64 odd and 64 even blanks: 64*32 + 2*64*32 = 6144; 6144 / 21 = 292; 292 + 205 = 497.
    EXPECT_EQ(VN3SwimChecksum(std::string(128, ' ')), "79");
    std::string line = std::string(128, ' ') + "79";
    EXPECT_TRUE(VN3SwimCheckLine(line));
    line[1] = 'A';  // an even column counts twice: 6144 + 2 * 33 = 6210 gives 500
    // 500 gives "00", which no longer matches the "79" stored in the line.
    EXPECT_FALSE(VN3SwimCheckLine(line));
}

TEST(Vn3Checksum, CountsTheEightBitCodesOfTheFile) {
    // "é" is one byte (233) on disk, two in UTF-8.
    const std::string onDisk = toWindows1252("é");
    ASSERT_EQ(onDisk, "\xE9");
    EXPECT_EQ(VN3Checksum(onDisk), "57");  // (233 + 3) / 17 = 13; 13 + 162 = 175
}

TEST(Vn3Line, FieldsGoToTheirColumns) {
    // Columns are counted from 1 with both ends included; the line type takes columns 1-3.
    LineBuilder line("E2P");
    // Windows-1252 holds á as one byte, so the five columns keep the five characters "Ferná".
    line.text(9, 13, "Fernández");  // cut to five characters
    line.number(4, 8, 42);
    // A number too wide for its columns would become another number: it is refused.
    EXPECT_THROW(line.number(20, 21, 123), FieldTooWide);
    // numeral refuses a ready-made numeric text the same way: three characters for two columns.
    EXPECT_THROW(line.numeral(20, 21, "1.5"), FieldTooWide);
    line.number(20, 21, 45);
    // Each line break becomes one blank, "\r\n" included, giving "two lines and more" before the
    // cut to eleven columns.
    line.text(30, 40, "two\r\nlines\rand\nmore");
    line.textRight(50, 57, "abc");
    // The sixth argument is the character to start from, counted in characters rather than UTF-8
    // bytes: character 6 of "Fernández" is the n after á, leaving "ndez" and one blank.
    line.text(60, 64, "Fernández", 6);
    // finish pads to 120 columns and seals the line, as the checksum check below confirms.
    const std::string finished = line.finish();

    ASSERT_EQ(finished.size(), 120u);
    EXPECT_EQ(finished.substr(0, 3), "E2P");
    EXPECT_EQ(finished.substr(3, 10), "   42" + toWindows1252("Ferná"));
    EXPECT_EQ(finished.substr(19, 2), "45");
    EXPECT_EQ(finished.substr(29, 11), "two lines a");
    EXPECT_EQ(finished.substr(49, 8), "     abc");
    EXPECT_EQ(finished.substr(59, 5), "ndez ");
    EXPECT_TRUE(VN3CheckLine(finished));
    EXPECT_TRUE(line.hasData());
    EXPECT_FALSE(LineBuilder("D8").hasData());

    // LineView reads by the same column numbers; text converts back to UTF-8 and drops blanks,
    // while raw returns the stored bytes with the trailing blank.
    const LineView view(finished);
    EXPECT_EQ(view.text(9, 13), "Ferná");
    EXPECT_EQ(view.raw(60, 64), "ndez ");
    EXPECT_EQ(view.text(121, 125), "");  // past the end reads as blanks
    EXPECT_EQ(lineType(finished), "E2") << "a mark in columns 4-11: a result of a preliminary round";
    // With columns 4-11 blank the third character stays part of the type.
    EXPECT_EQ(lineType(LineBuilder("E2P").finish()), "E2P");
    EXPECT_EQ(lineType("E2 x"), "E2");
}

TEST(Vn3Line, CharactersWindows1252CannotHold) {
    // €, – and Œ lie in the 0x80-0x9F range, where Windows-1252 differs from Latin-1, and still
    // come back unchanged.
    EXPECT_EQ(fromWindows1252(toWindows1252("é ñ ü € – Œ")), "é ñ ü € – Œ");
    const std::string foreign = toWindows1252("Ω");
    ASSERT_EQ(foreign.size(), 1u);  // one column, whatever it becomes
    // 0x81 has no character in Windows-1252.
    EXPECT_EQ(fromWindows1252("\x81"), "?");
    EXPECT_EQ(toWindows1252("\xFF\xFE"), "??");  // not UTF-8 at all
}

TEST(Vn3Codes, Marks) {
    struct Case {
        Mark mark;
        int event;
        int distance;
        std::string text;
    };
    // In these cases events 9, 11 and 23 carry negative marks and events 1 and 2 positive ones;
    // markText drops the sign and writes two decimals.
    for (const auto& c : std::vector<Case>{{-1525, 11, 0, "15.25"},     // 15.25 m
                                           {1052, 1, 100, "10.52"},     // 10.52 s
                                           {-700000, 23, 0, "7000.00"},  // points
                                           {-95, 9, 0, "0.95"},
                                           {360000, 2, 10000, "3600.00"}}) {
        EXPECT_EQ(markText(c.mark), c.text);
        EXPECT_EQ(markFromText("   " + c.text, c.event, c.distance), c.mark) << c.text;
    }
    LineBuilder line("E2");
    line.textRight(4, 11, markText(-1525));
    EXPECT_EQ(line.finish().substr(3, 8), "   15.25");
    // One decimal reads as tenths: 15.2 becomes 1520 hundredths, negative for event 11; empty text
    // gives 0.
    EXPECT_EQ(markFromText("  15.2", 11, 0), -1520);
    EXPECT_EQ(markFromText("15", 3, 10), 1500);
    EXPECT_EQ(markFromText("", 3, 10), 0);
    EXPECT_EQ(pointsText(1250), "12.50");
    EXPECT_EQ(pointsFromText("  12.5"), 1250);
}

TEST(Vn3Codes, EventLettersAndKinds) {
    // E, F and G all give code 5, and R (13) sits before O, P and Q (14-16), so letter order is
    // not code order.
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTWXYZ12345678U9";
    const std::vector<int> codes{1,  2,  3,  4,  5,  5,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 16,
                                 13, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        EXPECT_EQ(eventFromLetter(letters.substr(i, 1)), codes[i]) << letters[i];
        // Code 5 cannot map back to all three of its letters; the check below shows it writes E.
        if (codes[i] != 5) {
            EXPECT_EQ(eventLetter(codes[i]), letters.substr(i, 1));
        }
    }
    EXPECT_EQ(eventLetter(5), "E");
    EXPECT_EQ(eventLetter(33), " ");
    EXPECT_EQ(eventFromLetter("V"), 0);
    EXPECT_EQ(eventFromLetter(" "), 0);
    // eventKindLetter takes distance then event: distance 100 with event 1 gives T; with no
    // distance events 11 and 23 give F and M.
    EXPECT_EQ(eventKindLetter(100, 1), "T");
    EXPECT_EQ(eventKindLetter(0, 11), "F");
    EXPECT_EQ(eventKindLetter(0, 23), "M");
}

TEST(Vn3Codes, DistancesOfTheMileRun) {
    // For event 3 the distance is kept in tenths: 15 is written 1.5, 10 as 1 with no decimal, and
    // reading 2 gives 20; event 2 is written as stored.
    EXPECT_EQ(distanceText(15, 3), "1.5");
    EXPECT_EQ(distanceText(10, 3), "1");
    EXPECT_EQ(distanceText(1500, 2), "1500");
    LineBuilder line("E1");
    line.textRight(16, 21, distanceText(15, 3));
    EXPECT_EQ(line.finish().substr(15, 6), "   1.5");
    EXPECT_EQ(distanceFromText("   1.5", 3), 15);
    EXPECT_EQ(distanceFromText("     2", 3), 20);
    EXPECT_EQ(distanceFromText("  1500", 2), 1500);
}

TEST(Vn3Codes, DatesAndTimes) {
    // Years before 2000 take a slash before the two-digit year, later years a hyphen;
    // bestMarksDateText uses the hyphen even for 1999.
    EXPECT_EQ(vn3DateText(ymd(1999, 12, 31)), "12/31/99");
    EXPECT_EQ(vn3DateText(ymd(2000, 1, 1)), "01/01-00");
    EXPECT_EQ(vn3DateText(std::nullopt), "");
    EXPECT_EQ(vn3DateFromText("12/31/99"), ymd(1999, 12, 31));
    EXPECT_EQ(vn3DateFromText("01/01-00"), ymd(2000, 1, 1));
    EXPECT_EQ(vn3DateFromText("02/30-01"), std::nullopt);
    EXPECT_EQ(vn3DateFromText("        "), std::nullopt);
    EXPECT_EQ(bestMarksDateText(ymd(1999, 7, 4)), "07/04-99");
    // Record dates are month, day and four-digit year with no separators; month 13 is refused, as
    // is February 30 above.
    EXPECT_EQ(recordDateText(ymd(2005, 7, 4)), "07042005");
    EXPECT_EQ(recordDateFromText("07042005"), ymd(2005, 7, 4));
    EXPECT_EQ(recordDateFromText("13012005"), std::nullopt);

    using std::chrono::minutes;
    // Times are minutes since midnight on a 12-hour clock: the hour after midnight is written 00
    // and noon 12:00 PM.
    for (const auto& [at, text] : std::vector<std::pair<int, std::string>>{
             {15 * 60 + 7, "03:07 PM"}, {7, "00:07 AM"}, {12 * 60, "12:00 PM"}, {9 * 60 + 30, "09:30 AM"}}) {
        EXPECT_EQ(timeOfDayText(minutes{at}), text);
        EXPECT_EQ(timeOfDayFromText(text), minutes{at}) << text;
    }
    EXPECT_EQ(timeOfDayFromText("25:00 PM"), std::nullopt);
}

TEST(Vn3Codes, LettersOfSexSpecialResultsAndWind) {
    // athleteSexFromFile turns both G and X into F, while eventSexFromFile keeps X and turns blank
    // into an empty string.
    EXPECT_EQ(athleteSexFromFile("B"), "M");
    EXPECT_EQ(athleteSexFromFile("G"), "F");
    EXPECT_EQ(athleteSexFromFile("X"), "F");
    EXPECT_EQ(eventSexFromFile("X"), "X");
    EXPECT_EQ(eventSexFromFile("B"), "M");
    EXPECT_EQ(eventSexFromFile("W"), "F");
    EXPECT_EQ(eventSexFromFile(" "), "");

    for (int code = 1; code <= 5; ++code) EXPECT_EQ(specialFromText(specialLetter(code)), code);
    EXPECT_EQ(specialLetter(0), "");
    // Codes 1-5 round-trip through their letters; 0 has no letter and unknown text gives 0.
    EXPECT_EQ(specialFromText("dnf"), 5);  // "D" comes before "F" and "N"
    EXPECT_EQ(specialFromText("x"), 0);

    // A wind of -0.0 becomes NWI; other readings lose their leading blank.
    EXPECT_EQ(windFromFile(" -0.0"), "NWI");
    EXPECT_EQ(windFromFile(" +1.2"), "+1.2");
}

TEST(Vn3Codes, AgeRangesAndBrackets) {
    EXPECT_EQ(ageRangeText(1314), "1314");
    EXPECT_EQ(ageRangeText(99), "0099");
    // No bracket is written 0099YY and reads back as none, as do blank columns; a bracket is the
    // two ages in two digits each, then its two letters.
    EXPECT_EQ(bracketText(std::nullopt), "0099YY");
    EXPECT_EQ(bracketFromText("0099YY"), std::nullopt);
    EXPECT_EQ(bracketFromText("      "), std::nullopt);
    const BracketText bracket{9, 10, "L", "D"};
    EXPECT_EQ(bracketText(bracket), "0910LD");
    EXPECT_EQ(bracketFromText("0910LD"), bracket);
}

}  // namespace
}  // namespace sk::vn3
