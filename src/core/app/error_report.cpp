#include "core/app/error_report.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>
#include <exception>
#include <fstream>
#include <optional>

#include "core/app/error_classification.h"
#include "core/app/paths.h"
#include "core/app/ui.h"
#include "core/app/version.h"
#include "core/db/unit_of_work.h"
#include "core/i18n/local_string.h"

namespace sk {

std::string ErrorSource;

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kRule = "===========================";
// How often one step may be retried before the procedure is left: a person may try a few times
// to mend the cause (a printer, a full disk), an automatic "retry" answer must not loop forever.
constexpr int kMaxRetries = 5;

std::filesystem::path logFile() { return paths::programHome() / "KRDLError.Log"; }

// The log file for which a failure to write was already reported, so the person is told once.
std::filesystem::path unwritableLogReported;

void reportUnwritableLog(const std::filesystem::path& file) {
    if (unwritableLogReported == file) return;
    unwritableLogReported = file;
    ui().message(GetLocalString(7000, "The error log could not be written:") + std::string(kLineBreak) + file.string(),
                 GetLocalString(2941, "Program Error"), Icon::Exclamation);
}

// The moment of the entry in the long date and time formats of English (United States):
// "Tuesday, March 5, 2024  1:05:09 PM".
std::string longDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return fmt::format("{:%A, %B} {}, {}  {}:{:%M:%S %p}", local, local.tm_mday, local.tm_year + 1900,
                       (local.tm_hour + 11) % 12 + 1, local);
}

// The lines of a text broken with carriage return and line feed, as lines of the log file.
std::string asLogLines(std::string_view text) {
    std::string lines;
    while (!text.empty()) {
        const auto end = text.find(kLineBreak);
        lines.append(text.substr(0, end)).push_back('\n');
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + kLineBreak.size());
    }
    return lines;
}

std::string errorDetails(const ErrorInfo& error) {
    return GetLocalString(2938, "Error Description: ") + error.description + std::string(kLineBreak) +
           GetLocalString(2939, "Error Source: ") + ErrorSource + std::string(kLineBreak) +
           GetLocalString(2940, "Error Number: ") + std::to_string(error.number) + std::string(kLineBreak);
}

ErrorAction actionFor(Answer answer) {
    switch (answer) {
    case Answer::Ok:
    case Answer::Retry: return ErrorAction::Retry;
    case Answer::Cancel:
    case Answer::Ignore: return ErrorAction::Next;
    case Answer::Abort: return ErrorAction::Leave;
    case Answer::Yes:
    case Answer::No: break;
    }
    return ErrorAction::Next3;
}

struct Handled {
    ErrorAction action;
    bool okOnly;  // the box offered OK only: "retry" was no choice of the person's
};

// Inside a unit of work a failed step cannot be skipped: the unit would be committed without it.
// The box offers Retry and Cancel instead of Abort, Retry and Ignore, and every answer that would go
// on leaves the procedure, so that its unit of work is undone.
Handled handle(const ErrorInfo& error, bool show) {
    ErrorBox box = classifyError(error.number, ErrorSource);
    const bool insideWork = insideUnitOfWork();
    if (insideWork && box.buttons == Buttons::AbortRetryIgnore) box.buttons = Buttons::RetryCancel;
    const std::string details = errorDetails(error);
    WriteErrorLog(details);
    Handled handled{ErrorAction::Next, false};
    if (show) {
        const Answer answer = ui().ask(box.message + std::string(kLineBreak) + std::string(kLineBreak) + details,
                                       GetLocalString(2941, "Program Error"), box.buttons, box.icon);
        handled = {actionFor(answer), box.buttons == Buttons::Ok};
    }
    if (insideWork && (handled.action == ErrorAction::Next || handled.action == ErrorAction::Next3))
        handled.action = ErrorAction::Leave;
    return handled;
}

}  // namespace

ErrorContext& errorContext() {
    static ErrorContext context;
    return context;
}

ErrorAction HandleError(bool show) { return HandleError(describeError(std::current_exception()), show); }

ErrorAction HandleError(const ErrorInfo& error, bool show) { return handle(error, show).action; }

bool WriteErrorLog(std::string_view details) {
    const auto file = logFile();
    const ErrorContext& context = errorContext();
    std::string entry = longDateTime() + '\n';
    entry += asLogLines(details);
    entry += GetLocalString(2945, "Current Database: ") + context.databaseName + '\n';
    entry += GetLocalString(2946, "Current Athlete: ") + std::to_string(context.athlete) + '\n';
    entry += GetLocalString(2947, "Current Team: ") + std::to_string(context.team) + '\n';
    entry += GetLocalString(2948, "Current Meet: ") + std::to_string(context.meet) + '\n';
    entry.append(kRule).push_back('\n');

    paths::ensureFolder(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (out) out << entry << std::flush;
    if (!out) {
        reportUnwritableLog(file);
        return false;
    }
    return true;
}

void ShowProgramError(std::string_view procedureName) {
    std::string text = GetLocalString(3305, "A program error has occurred.") + std::string(kLineBreak) +
                       std::string(procedureName) + GetLocalString(3306, " error.") + std::string(kLineBreak);
    const ErrorInfo pending = describeError(std::current_exception());
    if (pending.number >= 1)
        text += GetLocalString(2285, "Error: ") + std::to_string(pending.number) + " - " + pending.description;
    ui().message(text, kAppTitle, Icon::Critical);
}

bool runStep(std::string_view procedure, const std::function<void()>& step) {
    std::optional<ErrorInfo> previous;
    for (int retries = 0;; ++retries) {
        try {
            step();
            return true;
        } catch (...) {
            ErrorSource = std::string(procedure);
            const ErrorInfo error = describeError(std::current_exception());
            const Handled handled = handle(error, true);
            switch (handled.action) {
            case ErrorAction::Retry:
                if ((handled.okOnly && previous == error) || retries == kMaxRetries) return false;
                previous = error;
                continue;
            case ErrorAction::Leave: return false;
            case ErrorAction::Next:
            case ErrorAction::Next3: return true;
            }
        }
    }
}

bool runProcedure(std::string_view procedure, const std::function<bool()>& body) {
    bool result = false;
    const bool completed = runStep(procedure, [&] { result = body(); });
    return completed && result;
}

}  // namespace sk
