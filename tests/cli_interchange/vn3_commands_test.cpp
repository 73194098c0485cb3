// vn3 checksum, check and dump through the real command-line program.

#include <gtest/gtest.h>

#include "core/interchange/vn3_file_types.h"
#include "core/interchange/vn3_writers.h"
#include "support/run_cli.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

namespace sk {
namespace {

TEST(Vn3Commands, Checksum) {
    test::TempHome home;
    const auto blank = test::runCli({"vn3", "checksum", std::string(116, ' ')});
    EXPECT_EQ(blank.exitCode, 0);
    EXPECT_EQ(blank.out, "checksum=08\n");
    // Counted on the file's 8-bit code of "é" (233), not its two UTF-8 bytes.
    EXPECT_EQ(test::runCli({"vn3", "checksum", "é"}).out, "checksum=57\n");
    EXPECT_EQ(test::runCli({"vn3", "checksum", "--swim", std::string(128, ' ')}).out, "checksum=79\n");
    EXPECT_EQ(test::runCli({"vn3", "checksum"}).exitCode, 2);
}

TEST(Vn3Commands, CheckAndDumpOfAWrittenFile) {
    test::TempHome home;
    const auto file = home / "HFILE001.TCL";
    {
        test::ScriptedUi ui;
        vn3::Output out(file);
        vn3::IndividualEvent result;
        result.AthleteSex = "F";
        result.AthleteNo = 12;
        result.Last = "Núñez";
        result.EventSex = "F";
        result.EVENT = 3;
        result.DISTANCE = 15;
        result.LO_HI = 1314;
        result.SCORE = 52032;
        result.Mark_YD = "M";
        result.F_P = "F";
        result.Wind = "-0.0";
        ASSERT_TRUE(VN3A1Record(out, VN3NewHeader(vn3::kStrideKeeperResults, "Club Atlético")));
        ASSERT_TRUE(VN3E1RecordResults(out, result));
        ASSERT_TRUE(VN3E2RecordResults(out, result));
        out.close();
    }

    const auto checked = test::runCli({"vn3", "check", file.string()});
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    EXPECT_EQ(checked.out, "lines=3\ntype=11\ncreator=SK\n");

    const auto dump = test::runCli({"vn3", "dump", file.string()});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = dump.out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(dump.out.substr(start, end - start));
    ASSERT_EQ(lines.size(), 3u) << dump.out;
    EXPECT_TRUE(lines[0].starts_with("A1\tfileType=11\towner=Club Atlético\tversion=SK 4.1Ce\tcreatedOn=")) << lines[0];
    EXPECT_NE(lines[1].find("\tLast=Núñez\t"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("\tEVENT=3\tDISTANCE=15\tLO_HI=1314\t"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("\tSCORE=52032\t"), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("\tWind=NWI\t"), std::string::npos) << lines[2];

    // Entries files are refused by the results import and taken by the entries import.
    {
        test::ScriptedUi ui;
        vn3::Output out(home / "Entries.tcl");
        ASSERT_TRUE(VN3A1Record(out, VN3NewHeader(vn3::kEntriesOnly, "Club")));
    }
    const auto refused = test::runCli({"vn3", "check", (home / "Entries.tcl").string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("This file contains Meet Entries and is not a candidate for import.\n"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(test::runCli({"vn3", "check", "--kind", "entries", (home / "Entries.tcl").string()}).exitCode, 0);
    EXPECT_EQ(test::runCli({"vn3", "check", "--kind", "other", file.string()}).exitCode, 2);

    const auto missing = test::runCli({"vn3", "dump", (home / "none.tcl").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "Error reading file; No such file or directory\n");
}

}  // namespace
}  // namespace sk
