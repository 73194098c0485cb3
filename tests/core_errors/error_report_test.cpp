/*
 * Tests how a failure becomes a message box, a log entry and an action. classifyError picks
 * message, buttons and icon from an error number and its source; HandleError builds the box text,
 * appends an entry to KRDLError.Log under the temporary home and turns the answer into an
 * ErrorAction; runProcedure and runStep wrap work so that Retry, Ignore and Abort rerun, skip or
 * leave it. ScriptedUi answers each box by a phrase in its text and keeps every box shown.
 * errorContext is global state, so the fixture clears it around each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>

#include "core/app/error_classification.h"
#include "core/app/error_report.h"
#include "core/db/savepoint.h"
#include "core/db/transaction.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

namespace sk {
namespace {

// One expected row: the input to classifyError (number and source) and the box it must give back.
struct ClassificationCase {
    int number;
    std::string source;
    std::string message;
    Buttons buttons;
    Icon icon;
};

// 6 and 31001 share the critical row, and numbers with no row of their own, such as 0 and 3022,
// fall to Unknown Error with AbortRetryIgnore.
TEST(ErrorClassification, EveryKindOfRowGivesItsMessageAndButtons) {
    const ClassificationCase cases[] = {
        {6, "basUtil.X", "Serious Windows Error.\r\nIn most cases, you should Abort your current operation.",
         Buttons::AbortRetryIgnore, Icon::Critical},
        {31001, "basUtil.X", "Serious Windows Error.\r\nIn most cases, you should Abort your current operation.",
         Buttons::AbortRetryIgnore, Icon::Critical},
        {13, "basUtil.X", "Data error.", Buttons::AbortRetryIgnore, Icon::Exclamation},
        {94, "basUtil.X", "Data error.", Buttons::AbortRetryIgnore, Icon::Exclamation},
        {64, "basUtil.X", "That filename is illegal.", Buttons::OkCancel, Icon::Exclamation},
        {322, "basUtil.X", "File Processing Error.", Buttons::AbortRetryIgnore, Icon::Exclamation},
        {31037, "basUtil.X", "File Processing Error.", Buttons::AbortRetryIgnore, Icon::Exclamation},
        {55, "basUtil.X", "This file is already open.", Buttons::Ok, Icon::Exclamation},
        {61, "basUtil.X", "Disk is full. Continue?", Buttons::AbortRetryIgnore, Icon::Exclamation},
        // One sentence from three pieces, no line breaks between them.
        {62, "basImpCL.ReadFile",
         "This file has a nonstandard end-of-file marker, or an attempt was made to read beyond the end-of-file marker.",
         Buttons::AbortRetryIgnore, Icon::Exclamation},
        {71, "basUtil.X", "Insert a disk in the drive and close the door.", Buttons::OkCancel, Icon::Exclamation},
        {91, "basUtil.X", "An application error has occurred trying to access data.", Buttons::AbortRetryIgnore,
         Icon::Exclamation},
        // The chart line only for the graph window.
        {521, "frmGraph.cmdPrint_Click", "Problem with Windows Clipboard.\r\nThe Clipboard is used to print the Chart.",
         Buttons::RetryCancel, Icon::Exclamation},
        {460, "frmAthMt.cmdCopy_Click", "Problem with Windows Clipboard.", Buttons::RetryCancel, Icon::Exclamation},
        {483, "basReport.Print", "Printer Problem.  Try to fix before trying this operation again.", Buttons::RetryCancel,
         Icon::Exclamation},
        {0, "basUtil.X", "Unknown Error.", Buttons::AbortRetryIgnore, Icon::Exclamation},
        {3022, "basUtil.X", "Unknown Error.", Buttons::AbortRetryIgnore, Icon::Exclamation},
    };
    // Message, buttons and icon are checked separately and each tagged with the number, so a
    // failure names the row it came from.
    for (const auto& c : cases) {
        const ErrorBox box = classifyError(c.number, c.source);
        EXPECT_EQ(box.message, c.message) << c.number;
        EXPECT_EQ(box.buttons, c.buttons) << c.number;
        EXPECT_EQ(box.icon, c.icon) << c.number;
    }
}

// Splits the log into entries, each ending with its rule line of equals signs included; text left
// after the last rule means an entry was written without its rule and fails the test.
std::vector<std::string> logEntries(const std::filesystem::path& file) {
    std::vector<std::string> entries;
    std::istringstream in(test::readFile(file));
    std::string line, entry;
    while (std::getline(in, line)) {
        entry += line + '\n';
        // std::exchange hands the finished entry to the list and resets entry to empty in one
        // step.
        if (line == "===========================") entries.push_back(std::exchange(entry, {}));
    }
    EXPECT_EQ(entry, "") << "text after the last rule line";
    return entries;
}

// "Tuesday, March 5, 2024  1:05:09 PM"
bool isLongDateTime(const std::string& line) {
    // Names are padded with spaces and searched as " name ", so only whole names match: "Mon"
    // alone would otherwise be found inside Monday.
    const std::string weekdays = " Sunday Monday Tuesday Wednesday Thursday Friday Saturday ";
    const std::string months = " January February March April May June July August September October November December ";
    char weekday[16] = {}, month[16] = {}, half[3] = {};
    int day = 0, year = 0, hour = 0, minute = 0, second = 0, length = 0;
    // %n stores the characters consumed and is not counted in the return value, so eight
    // conversions are required, and length is compared with the line size below to reject trailing
    // text.
    if (std::sscanf(line.c_str(), "%15[A-Za-z], %15[A-Za-z] %d, %d  %d:%d:%d %2s%n", weekday, month, &day, &year, &hour,
                    &minute, &second, half, &length) != 8)
        return false;
    // Only ranges are checked (hour 1 to 12, second up to 60), not the calendar, which is enough
    // to confirm the long 12-hour form.
    return length == static_cast<int>(line.size()) && weekdays.find(" " + std::string(weekday) + " ") != std::string::npos &&
           months.find(" " + std::string(month) + " ") != std::string::npos && day >= 1 && day <= 31 && year > 2000 &&
           hour >= 1 && hour <= 12 && minute < 60 && second < 61 && (std::string(half) == "AM" || std::string(half) == "PM");
}

class ErrorReportTest : public ::testing::Test {
protected:
    test::TempHome home;
    test::ScriptedUi ui;
    std::filesystem::path log = home / "home" / "KRDLError.Log";

    // errorContext() gives a reference to shared state, so resetting it before and after keeps one
    // test's database, athlete, team and meet out of another's log.
    void SetUp() override { errorContext() = {}; }
    void TearDown() override { errorContext() = {}; }
};

TEST_F(ErrorReportTest, BoxShowsMessageAndDetailsAndTheAnswerGivesTheAction) {
    // As integers, Ok and Retry give 0, Cancel and Ignore 1, Abort 2 and Yes 3.
    const std::pair<Answer, int> answers[] = {{Answer::Ok, 0},    {Answer::Retry, 0}, {Answer::Cancel, 1},
                                              {Answer::Ignore, 1}, {Answer::Abort, 2}, {Answer::Yes, 3}};
    ErrorSource = "basUtil.UpdateCodes";
    for (const auto& [answer, code] : answers) {
        ui.clear();
        ui.answer("File Processing Error.", answer);
        // With true the box is shown: message, a blank line, then description, source and number,
        // each ending in CRLF.
        EXPECT_EQ(static_cast<int>(HandleError({53, "No such file: Codes.txt"}, true)), code);
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].text,
                  "File Processing Error.\r\n\r\nError Description: No such file: Codes.txt\r\n"
                  "Error Source: basUtil.UpdateCodes\r\nError Number: 53\r\n");
        EXPECT_EQ(ui.shown()[0].title, "Program Error");
        EXPECT_EQ(ui.shown()[0].buttons, Buttons::AbortRetryIgnore);
    }
    // A log entry is written for every call whatever the answer, so six answers give six entries.
    EXPECT_EQ(logEntries(log).size(), std::size(answers));
}

TEST_F(ErrorReportTest, SilentHandlingWritesOneLogEntryAndGoesOn) {
    // The four context values appear in the log as database, athlete, team and meet, in that
    // order.
    errorContext() = {"Lincoln High.mdb", 412, 3, 77};
    ErrorSource = "basImpCL.SaveResult";
    try {
        throw std::invalid_argument("stoi");
    } catch (...) {
        // Called inside the catch, HandleError(false) reads the pending exception, logs without a
        // box and returns Next; invalid_argument maps to 13.
        EXPECT_EQ(HandleError(false), ErrorAction::Next);
    }
    EXPECT_TRUE(ui.shown().empty());
    const auto entries = logEntries(log);
    ASSERT_EQ(entries.size(), 1u);
    // The first line is a timestamp that changes on each run, so it is checked by form and the
    // rest of the entry by exact text.
    const auto firstBreak = entries[0].find('\n');
    EXPECT_TRUE(isLongDateTime(entries[0].substr(0, firstBreak))) << entries[0];
    EXPECT_EQ(entries[0].substr(firstBreak + 1),
              "Error Description: stoi\n"
              "Error Source: basImpCL.SaveResult\n"
              "Error Number: 13\n"
              "Current Database: Lincoln High.mdb\n"
              "Current Athlete: 412\n"
              "Current Team: 3\n"
              "Current Meet: 77\n"
              "===========================\n");

    // Entries are appended, never overwritten.
    EXPECT_TRUE(WriteErrorLog("Error Description: second\r\n"));
    // The text passed has no rule line, yet two whole entries are found, so WriteErrorLog adds the
    // rule itself.
    EXPECT_EQ(logEntries(log).size(), 2u);
}

TEST_F(ErrorReportTest, AbortLeavesTheProcedureAndIgnoreGoesOn) {
    // Abort makes the first runStep return false and the lambda returns before counting anything;
    // Ignore skips the failed step and both later increments run, giving 2.
    for (const auto& [answer, expectedSteps, expectedResult] :
         {std::tuple{Answer::Abort, 0, false}, std::tuple{Answer::Ignore, 2, true}}) {
        ui.answer("Error Source: basUtil.UpdateResultScore", answer);
        int stepsRun = 0;
        const bool result = runProcedure("basUtil.UpdateResultScore", [&] {
            if (!runStep("basUtil.UpdateResultScore", [] { throw std::runtime_error("locked"); })) return false;
            ++stepsRun;
            if (!runStep("basUtil.UpdateResultScore", [&] { ++stepsRun; })) return false;
            return true;
        });
        EXPECT_EQ(result, expectedResult);
        EXPECT_EQ(stepsRun, expectedSteps);
        // ErrorSource still holds the procedure's name after runProcedure returns.
        EXPECT_EQ(ErrorSource, "basUtil.UpdateResultScore");
    }
}

TEST_F(ErrorReportTest, InsideAUnitOfWorkAFailedStepIsRetriedOrLeftNeverSkipped) {
    auto db = Database::create(home / "work.db");
    db.exec("CREATE TABLE done (step INTEGER)");
    // Whatever the person answers, a step that failed inside the unit is never skipped: the unit
    // ends undone, both for a transaction and for a savepoint inside the caller's transaction.
    for (const Answer answer : {Answer::Cancel, Answer::Ignore, Answer::Abort}) {
        // When nested, the Savepoint sits inside an outer Transaction that is committed
        // afterwards, so a count of 0 shows the savepoint's rows were rolled back, not just left
        // uncommitted.
        for (const bool nested : {false, true}) {
            ui.clear();
            ui.answer("Error Source: basUtil.UpdateResultScore", answer);
            std::optional<Transaction> outer;
            if (nested) outer.emplace(db);
            const bool result = runProcedure("basUtil.UpdateResultScore", [&] {
                Savepoint work(db);
                db.exec("INSERT INTO done VALUES (1)");
                if (!runStep("basUtil.UpdateResultScore", [] { throw std::runtime_error("locked"); })) return false;
                db.exec("INSERT INTO done VALUES (2)");
                work.commit();
                return true;
            });
            EXPECT_FALSE(result);
            ASSERT_EQ(ui.shown().size(), 1u);
            // Inside a unit of work the box offers only Retry and Cancel, whatever answer the
            // script gives.
            EXPECT_EQ(ui.shown()[0].buttons, Buttons::RetryCancel);
            if (outer) outer->commit();
            EXPECT_EQ(db.scalarInt("SELECT count(*) FROM done"), 0);
        }
    }
    {
        // While a Transaction is open, silent handling returns Leave instead of Next.
        Transaction transaction(db);
        try {
            throw std::runtime_error("locked");
        } catch (...) {
            EXPECT_EQ(HandleError(false), ErrorAction::Leave);
        }
    }
    // Once the unit has ended the person may go on again.
    ui.answer("Error Source: basUtil.UpdateResultScore", Answer::Ignore);
    // Once the transaction's scope has closed, Ignore is honoured again and runStep returns true.
    EXPECT_TRUE(runStep("basUtil.UpdateResultScore", [] { throw std::runtime_error("locked"); }));
}

TEST_F(ErrorReportTest, RetryRunsTheStepAgain) {
    // Retry reruns the same lambda; the second attempt succeeds, so one box is shown and attempts
    // ends at 2.
    ui.answer("Error Number: 61", Answer::Retry);
    int attempts = 0;
    EXPECT_TRUE(runStep("basSetup.CopyFile", [&] {
        if (++attempts == 1) throw std::filesystem::filesystem_error("copy", std::make_error_code(std::errc::no_space_on_device));
    }));
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(ErrorReportTest, RetryingNeverLoopsWithoutEnd) {
    // An OK-only box: the same failure after the retry leaves the procedure.
    ui.answerAll(Answer::Ok);
    int attempts = 0;
    // The same failure repeated after an OK-only box makes runStep return false after two
    // attempts.
    EXPECT_FALSE(runStep("basUtil.OpenFile", [&] {
        ++attempts;
        throw ProgramError(errnum::FileAlreadyOpen, "Team.mdb");
    }));
    EXPECT_EQ(attempts, 2);

    // A different failure after the OK box is retried once more.
    attempts = 0;
    // A different description counts as a new failure and gets its own retry, so attempts reach 3
    // and the step succeeds.
    EXPECT_TRUE(runStep("basUtil.OpenFile", [&] {
        if (++attempts == 1) throw ProgramError(errnum::FileAlreadyOpen, "Team.mdb");
        if (attempts == 2) throw ProgramError(errnum::FileAlreadyOpen, "Meet.mdb");
    }));
    EXPECT_EQ(attempts, 3);

    // A person (or a script) answering Retry to every box is stopped after a few retries.
    ui.answerAll(Answer::Retry);
    attempts = 0;
    EXPECT_FALSE(runStep("basUtil.OpenFile", [&] {
        ++attempts;
        throw ProgramError(errnum::Printer, "out of paper");
    }));
    EXPECT_GT(attempts, 2);
    EXPECT_LT(attempts, 10);
}

TEST_F(ErrorReportTest, AnUnwritableLogIsReportedOnceAndTheErrorStillShown) {
    // A directory at the log path makes opening the log fail.
    std::filesystem::create_directories(log);  // a folder where the log file should be
    ui.answerAll(Answer::Ignore);
    ErrorSource = "basUtil.UpdateCodes";
    HandleError({53, "first"}, true);
    HandleError({53, "second"}, true);
    const auto texts = ui.messages();
    // The log failure is shown once, before the first error box, and not again for the second
    // error.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "The error log could not be written:\r\n" + log.string());
    EXPECT_NE(texts[1].find("Error Description: first"), std::string::npos);
    EXPECT_NE(texts[2].find("Error Description: second"), std::string::npos);
}

TEST_F(ErrorReportTest, ProgramErrorBoxNamesTheProcedureAndThePendingError) {
    // With no pending exception the box has only the procedure line; inside a catch it adds
    // "Error: number - description".
    ShowProgramError("frmMeetMaint.cmdSave_Click");
    try {
        throw ProgramError(errnum::InputPastEndOfFile, "Results.tcl ends early");
    } catch (...) {
        ShowProgramError("basImpCL.ReadLine");
    }
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].text, "A program error has occurred.\r\nfrmMeetMaint.cmdSave_Click error.\r\n");
    EXPECT_EQ(ui.shown()[1].text,
              "A program error has occurred.\r\nbasImpCL.ReadLine error.\r\nError: 62 - Results.tcl ends early");
    EXPECT_EQ(ui.shown()[1].title, "STRIDEKEEPER");
    EXPECT_EQ(ui.shown()[1].kind, test::Shown::Kind::Message);
    // ShowProgramError writes no log entry.
    EXPECT_FALSE(std::filesystem::exists(log));
}

}  // namespace
}  // namespace sk
