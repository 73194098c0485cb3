#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "support/pdf_text.h"
#include "support/run_cli.h"
#include "support/temp_home.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class RecordsStandardsCommands : public ::testing::Test {
protected:
    RecordsStandardsCommands() { EXPECT_EQ(test::runCli({"db", "create", file}).exitCode, 0); }

    test::CliResult run(std::vector<std::string> args) {
        args.insert(args.begin() + 2, file);
        return test::runCli(args);
    }

    test::TempHome home;
    std::string file = (home / "team.mdb").string();
};

TEST_F(RecordsStandardsCommands, StandardsCheckPrintsTheDesignatorBlanksOrNothing) {
    ASSERT_EQ(run({"standards", "create", "--name", "A", "--grouping", "age"}).exitCode, 0);
    ASSERT_EQ(run({"standards", "create", "--name", "B", "--grouping", "age"}).exitCode, 0);
    auto added = run({"standards", "add", "--file", "A", "--event", "1", "--distance", "100", "--sex", "M", "--age",
                      "15-16", "12.00"});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    ASSERT_EQ(run({"standards", "add", "--file", "B", "--event", "1", "--distance", "100", "--sex", "M", "--age", "15-16",
                   "12.50"})
                  .exitCode,
              0);
    auto check = [&](const std::string& standard, const std::string& mark, const std::string& age = "15") {
        const auto result = run({"standards", "check", "--file", standard, "--event", "1", "--distance", "100", "--sex",
                                 "M", "--age", age, mark});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    };
    EXPECT_EQ(check("A", "11.90"), "standard=A\n");
    EXPECT_EQ(check("A", "12.20"), "standard=    \n");
    EXPECT_EQ(check("A", "11.90", "13"), "standard=\n");
    ASSERT_EQ(run({"standards", "multiple", "A", "B"}).exitCode, 0);
    EXPECT_EQ(check("MULT", "12.20"), "standard=B\n");

    for (const char* ages : {"15", "15-", "16-100", "a-b"}) {
        const auto badAges = run({"standards", "add", "--file", "A", "--event", "1", "--distance", "100", "--sex", "M",
                                  "--age", ages, "12.00"});
        EXPECT_EQ(badAges.exitCode, 1) << ages;
        EXPECT_NE(badAges.err.find(std::string("Not an age range (LO-HI): ") + ages), std::string::npos) << badAges.err;
    }

    const auto refused = run({"standards", "create", "--name", "X;Y", "--grouping", "open"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("A standard name holds up to four letters"), std::string::npos) << refused.err;
    EXPECT_EQ(run({"standards", "files"}).out, "name\tdescription\tgrouping\tbetter_than\trows\nA\t\tA\tyes\t1\nB\t\tA\tyes\t1\n");
}

TEST_F(RecordsStandardsCommands, RecordsTravelThroughAFileAndPrint) {
    const auto created = run({"records", "create", "--name", "Club", "--outdoor", "--grouping", "open", "--flag", "*"});
    ASSERT_EQ(created.exitCode, 0) << created.err;
    EXPECT_EQ(created.out, "record=1\n");
    const auto added = run({"records", "add", "--list", "1", "--event", "13", "--unit", "E", "--sex", "F", "--holder",
                            "Cy Cole", "--date", "2024-05-17", "41-06.25"});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    EXPECT_EQ(added.out, "outcome=added\n");
    EXPECT_EQ(test::runCli({"--no", "records", "add", file, "--list", "1", "--event", "13", "--unit", "E", "--sex", "F", "--holder",
                   "Di Dunn", "--date", "2025-05-17", "41-06.25"})
                  .out,
              "outcome=refused\n")
        << "an equal mark asks about a tie; No keeps the record as it was";
    const auto mile = run({"records", "add", "--list", "1", "--event", "1", "--distance", "100.5", "--sex", "F",
                           "--holder", "Eve", "--date", "2025-05-17", "12.00"});
    EXPECT_EQ(mile.exitCode, 1);
    EXPECT_NE(mile.err.find("You can only use decimal points in distances for the Mile event."), std::string::npos);

    const fs::path out = home / "out";
    fs::create_directories(out);
    const auto exported = run({"records", "export", "--list", "1", "--to", out.string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const fs::path indoorFile = out / "Club-IN_REC.tcl";
    fs::rename(out / "Club_REC.tcl", indoorFile);
    const auto imported = run({"records", "import", indoorFile.string()});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, "records=1\n");
    EXPECT_EQ(run({"records", "list", "--list", "2"}).out, run({"records", "list", "--list", "1"}).out);
    EXPECT_NE(run({"records", "lists"}).out.find("2\tClub\tindoor\tO\t\t1\n"), std::string::npos);

    const auto csv = home / "records.csv";
    const auto report = run({"report", "records", "--list", "1", "--csv", csv.string()});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    EXPECT_NE(readText(csv).find("Cy Cole"), std::string::npos);
    EXPECT_NE(readText(csv).find("41-06.25"), std::string::npos);
}

TEST_F(RecordsStandardsCommands, StandardsListPrintsAsAPdfAndAnEmptyFileWritesNothing) {
    ASSERT_EQ(run({"standards", "create", "--name", "ST", "--desc", "State", "--grouping", "open"}).exitCode, 0);
    const auto pdf = home / "standards.pdf";
    const auto empty = run({"report", "standards", "--file", "ST", "--pdf", pdf.string()});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_NE(empty.err.find("No Standards in selected Standard File."), std::string::npos);
    EXPECT_FALSE(fs::exists(pdf));
    ASSERT_EQ(run({"standards", "add", "--file", "ST", "--event", "2", "--distance", "1600", "--sex", "F", "5:10.00"})
                  .exitCode,
              0);
    const auto printed = run({"report", "standards", "--file", "ST", "--pdf", pdf.string()});
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    const auto text = test::pdfText(pdf);
    EXPECT_NE(text.find("State STANDARDS"), std::string::npos) << text;
    EXPECT_NE(text.find("5:10.00"), std::string::npos) << text;
}

}  // namespace
}  // namespace sk
