// The check every interchange file passes before it is imported.

#include <gtest/gtest.h>

#include "core/interchange/vn3_checksum.h"
#include "core/interchange/vn3_file_check.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

namespace sk::vn3 {
namespace {

// Refusals for a wrong length start with this text, then give the expected length and the length
// found, as in "…should be 120. Found 119".
const std::string kLengthError = "Line length error. Line length should be ";
// This exact message is expected whenever a checksum does not match: on .TCL and .REC files in the
// general check, and on any file in the swim check.
const std::string kIntegrity =
    "This file's Integrity has been compromised - please request another copy of the file.";

// A line of `length` columns holding `columns`, with the checksum of its kind at its end.
std::string sealed(std::string columns, bool swim = false) {
    // Swim lines are 130 columns and others 120; `resize` pads short input with blanks and cuts
    // longer input. A 120-column line takes the checksum of columns 0–115 into columns 118–119, so
    // columns 116–117 stay as given. A swim line takes the checksum of columns 0–127 into columns
    // 128–129.
    const std::size_t length = swim ? 130 : 120;
    columns.resize(length, ' ');
    if (swim) columns.replace(128, 2, VN3SwimChecksum(std::string_view(columns).substr(0, 128)));
    else columns.replace(118, 2, VN3Checksum(std::string_view(columns).substr(0, 116)));
    return columns;
}

// "A1", the two-character type code in columns 2–3 and 25 blanks fill indexes 0–28, so
// `fromColumn30` starts at index 29, which is column 30 counting from 1. With the default "Club",
// the check reports the creator as "SK".
std::string header(std::string_view code, std::string_view fromColumn30 = "Club") {
    return sealed("A1" + std::string(code) + std::string(25, ' ') + std::string(fromColumn30));
}

// Every line, the last included, gets a CR LF ending, so a file of n regular lines is n × 122
// bytes.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// Each test gets a scratch directory for its files and a scripted UI that records the messages and
// status texts the check produces.
class Vn3FileCheckTest : public ::testing::Test {
protected:
    test::TempHome home;
    test::ScriptedUi ui;

    // The UI is cleared after the file is written and before the check runs, so `ui.messages()`
    // and `ui.shown()` hold only what this one check produced.
    std::optional<CheckedFile> check(const std::string& name, const std::vector<std::string>& lines,
                                     ImportKind kind = ImportKind::Results) {
        test::writeFile(home / name, joined(lines));
        ui.clear();
        return VN3FileCheck(home / name, kind);
    }

    // When there is not exactly one message, this returns a count such as "(2 messages)" instead,
    // so a failed comparison shows how many came.
    std::string onlyMessage() const {
        const auto messages = ui.messages();
        return messages.size() == 1 ? messages.front() : "(" + std::to_string(messages.size()) + " messages)";
    }
};

TEST_F(Vn3FileCheckTest, AcceptedFileComesBackWhole) {
    const std::vector<std::string> lines{header("05", "Meet Office            FM 7.2"), sealed("B1Spring Meet"),
                                         sealed("C1ABCDAthletics")};
    const auto checked = check("HFILE001.TCL", lines);
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->lines, lines);
    // The type code "05" in the header comes back as the number 5.
    EXPECT_EQ(checked->fileType, 5);
    EXPECT_EQ(checked->creator, "FM");
    EXPECT_TRUE(ui.messages().empty());

    // The status shows the check and is cleared at the end.
    ASSERT_GE(ui.shown().size(), 2u);
    // The status text is set before the lines are read and set to empty last, on success as here
    // and on refusal (see below).
    EXPECT_EQ(ui.shown().front().text, "Initial File Check... ");
    EXPECT_EQ(ui.shown().back().text, "");

    const auto ours = check("HFILE002.TCL", {header("03")});
    ASSERT_TRUE(ours);
    EXPECT_EQ(ours->creator, "SK");

    // A last line without its line end is still a line.
    test::writeFile(home / "LAST.TCL", joined(lines).substr(0, joined(lines).size() - 2));
    // With the last CR LF cut off, the same lines still come back, the final one included.
    const auto unterminated = VN3FileCheck(home / "LAST.TCL", ImportKind::Results);
    ASSERT_TRUE(unterminated);
    EXPECT_EQ(unterminated->lines, lines);
}

TEST_F(Vn3FileCheckTest, EveryLineMustHaveItsLength) {
    const std::string good = sealed("B1Meet");
    // The three bad lines are: one column short, one column long, and an empty line. The empty
    // line between good lines is reported with "Found 0", so it is measured like any other line
    // and not skipped. A good line follows each bad one, yet only one message is expected.
    for (const auto& [bad, found] : std::vector<std::pair<std::string, int>>{
             {good.substr(0, 119), 119}, {good + " ", 121}, {"", 0}}) {
        const auto checked = check("HFILE001.TCL", {header("05"), good, bad, good});
        EXPECT_FALSE(checked);
        EXPECT_EQ(onlyMessage(), kLengthError + "120. Found " + std::to_string(found));
        EXPECT_EQ(ui.shown().back().text, "") << "status cleared after a refusal too";
    }
    // Without checksums to verify, a wrong length is still refused.
    EXPECT_FALSE(check("roster.txt", {header("05"), good.substr(0, 119)}));
    EXPECT_EQ(onlyMessage(), kLengthError + "120. Found 119");
}

TEST_F(Vn3FileCheckTest, ChecksumsAreVerifiedOnTclAndRecFilesOnly) {
    std::string damaged = sealed("D1M    7Smith");
    // Changing a character inside the checksummed columns 0–115 after sealing leaves the stored
    // checksum stale.
    damaged[20] = static_cast<char>(damaged[20] + 20);
    const std::vector<std::string> lines{header("05"), damaged};

    // The extension is matched without regard to case: ".tcl" and ".rec" are refused just like
    // ".TCL".
    for (const std::string name : {"HFILE001.TCL", "records.rec", "Entries.tcl"}) {
        EXPECT_FALSE(check(name, lines)) << name;
        EXPECT_EQ(onlyMessage(), kIntegrity) << name;
    }
    // Without a .TCL or .REC extension, even the damaged line is accepted and returned unchanged.
    for (const std::string name : {"HFILE001.TXT", "HFILE001", "export.vn3"}) {
        const auto checked = check(name, lines);
        ASSERT_TRUE(checked) << name;
        EXPECT_EQ(checked->lines, lines);
    }
}

TEST_F(Vn3FileCheckTest, HeaderOfTclFilesDecidesWhichImportTakesThem) {
    const std::string contains = "This file contains ";
    const std::string notCandidate = " and is not a candidate for import.";
    const std::string entries = contains + "Meet Entries" + notCandidate;
    // `merge` and `unknown` end in a blank before `notCandidate`'s own leading blank, so their
    // messages have two blanks before "and". The comparison is exact, so that spacing must be
    // kept.
    const std::string merge = contains + "FIELDMARSHAL specific Merge Results " + notCandidate;
    const std::string records = contains + "Records.  Import it from the Records Menu.";
    const std::string unknown = contains + "UNKNOWN contents " + notCandidate;
    struct Case {
        std::string code;
        ImportKind kind;
        std::string refusal;  // empty: accepted
    };
    // Each case gives a type code, the import asking for the file, and the expected refusal. Code
    // 01 is taken only by Entries and 08 only by Records. Codes 04, 06, 09 and 10 get the merge
    // refusal for the kinds listed, and 12 and a blank code count as unknown contents.
    const std::vector<Case> cases{
        {"01", ImportKind::Results, entries}, {"01", ImportKind::Records, entries}, {"01", ImportKind::Entries, ""},
        {"02", ImportKind::Results, ""},      {"03", ImportKind::Results, ""},      {"04", ImportKind::Results, merge},
        {"05", ImportKind::Entries, ""},      {"06", ImportKind::Results, merge},   {"07", ImportKind::Results, ""},
        {"08", ImportKind::Results, records}, {"08", ImportKind::Entries, records}, {"08", ImportKind::Records, ""},
        {"09", ImportKind::Results, merge},   {"10", ImportKind::Entries, merge},   {"11", ImportKind::Records, ""},
        {"12", ImportKind::Results, unknown}, {"  ", ImportKind::Results, unknown},
    };
    // Each case is a file made of its header line alone.
    for (const auto& c : cases) {
        const auto checked = check("HFILE001.TCL", {header(c.code)}, c.kind);
        EXPECT_EQ(checked.has_value(), c.refusal.empty()) << c.code;
        if (!c.refusal.empty()) {
            EXPECT_EQ(onlyMessage(), c.refusal) << c.code;
        }
    }
    // Other extensions are not judged by their header.
    EXPECT_TRUE(check("HFILE001.REC", {header("04")}));
    // A first line that is no header is judged as unknown contents.
    EXPECT_FALSE(check("HFILE001.TCL", {sealed("B1Meet")}));
    // Line "B1Meet" is refused with the same text as an unknown type code.
    EXPECT_EQ(onlyMessage(), unknown);
}

// Nothing has touched the UI before this, so `onlyMessage` works without a clear. The message is
// "Error reading file; " followed by the system's error text.
TEST_F(Vn3FileCheckTest, FileThatCannotBeRead) {
    EXPECT_FALSE(VN3FileCheck(home / "missing.tcl", ImportKind::Results));
    EXPECT_EQ(onlyMessage(), "Error reading file; No such file or directory");
    EXPECT_FALSE(VN3FileCheck(home.path(), ImportKind::Results));
    // The UI is not cleared between the two calls, so the directory's message is taken as the last
    // one.
    EXPECT_EQ(ui.messages().back(), "Error reading file; Is a directory");
}

TEST_F(Vn3FileCheckTest, SwimmingRosterFiles) {
    // This uses the same layout as `header`, with the maker text from index 29, but sealed as a
    // 130-column swim line.
    auto swimHeader = [](std::string_view code, std::string_view maker) {
        return sealed("A1" + std::string(code) + std::string(25, ' ') + std::string(maker), true);
    };
    const std::string athlete = sealed("D1FSmith", true);
    // Unlike `check`, the swim check takes no import kind.
    auto swimCheck = [&](const std::string& name, const std::vector<std::string>& lines) {
        test::writeFile(home / name, joined(lines));
        ui.clear();
        return VN3SwimFileCheck(home / name);
    };

    const auto accepted = swimCheck("ROSTER.TCL", {swimHeader("03", "US Swimming"), athlete});
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->lines.size(), 2u);
    EXPECT_EQ(accepted->creator, "SK");
    // "Varnel, Ltd" (11 characters) plus five blanks puts "FM" at index 45. With three blanks it
    // lands at index 43, which is column 44 counting from 1, and the creator comes back as "SK"
    // instead of "FM".
    EXPECT_EQ(swimCheck("ROSTER.TCL", {swimHeader("03", "Varnel, Ltd     FM")})->creator, "FM");
    EXPECT_EQ(swimCheck("ROSTER.TCL", {swimHeader("03", "Varnel, Ltd   FM")})->creator, "SK") << "column 44";
    EXPECT_EQ(swimCheck("ROSTER.TCL", {swimHeader("03", "RAZ Inc.       OFFICEMARSHAL 2")})->creator, "BM");

    // A maker text the check does not recognize is refused.
    EXPECT_FALSE(swimCheck("ROSTER.TCL", {swimHeader("03", "Somebody Else")}));
    EXPECT_EQ(onlyMessage(), "Not a Varnel created .VN3 file !");
    // Code "05" is refused in a swim header, while code "03" is accepted.
    EXPECT_FALSE(swimCheck("ROSTER.TCL", {swimHeader("05", "US Swimming")}));
    EXPECT_EQ(onlyMessage(), "This file does not contain a Swimming Roster File and is not a candidate for import.");

    // Other extensions skip the header rules but every checksum is verified.
    EXPECT_TRUE(swimCheck("ROSTER.VN3", {swimHeader("05", "Somebody Else"), athlete}));
    std::string damaged = athlete;
    // Index 10 lies inside the 128 checksummed columns, so this damages the line's checksum.
    damaged[10] = 'Z';
    EXPECT_FALSE(swimCheck("ROSTER.VN3", {swimHeader("03", "US Swimming"), damaged}));
    EXPECT_EQ(onlyMessage(), kIntegrity);
    // A 120-column line in a swim file is refused for its length against the expected 130. Here it
    // is the only line, and the .VN3 extension keeps it from being judged as a header.
    EXPECT_FALSE(swimCheck("ROSTER.VN3", {sealed("D1FSmith")}));
    EXPECT_EQ(onlyMessage(), kLengthError + "130. Found 120");
}

}  // namespace
}  // namespace sk::vn3
