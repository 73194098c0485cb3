#include "core/app/error_report.h"

#include <exception>

#include "core/app/ui.h"

namespace sk {

std::string ErrorSource;

namespace {

// Asks what to do about the failure in flight. The classification, the log and the message texts
// are added by the error-reporting module; this is the shape every caller relies on.
ErrorAction handleCurrentException(std::string_view procedure) {
    ErrorSource = std::string(procedure);
    std::string description = "Unknown error";
    try {
        throw;
    } catch (const std::exception& e) {
        description = e.what();
    } catch (...) {
    }
    const Answer answer = ui().ask("Unknown Error.\r\n\r\nError Description: " + description + "\r\nError Source: " +
                                       ErrorSource + "\r\n",
                                   "Program Error", Buttons::AbortRetryIgnore, Icon::Exclamation);
    switch (answer) {
    case Answer::Ok:
    case Answer::Retry: return ErrorAction::Retry;
    case Answer::Cancel:
    case Answer::Ignore: return ErrorAction::Next;
    case Answer::Abort: return ErrorAction::Leave;
    default: return ErrorAction::Next3;
    }
}

}  // namespace

bool runStep(std::string_view procedure, const std::function<void()>& step) {
    for (int attempt = 0;; ++attempt) {
        try {
            step();
            return true;
        } catch (...) {
            const ErrorAction action = handleCurrentException(procedure);
            if (action == ErrorAction::Leave) return false;
            if (action != ErrorAction::Retry) return true;
            if (attempt >= 2) return false;
        }
    }
}

bool runProcedure(std::string_view procedure, const std::function<bool()>& body) {
    bool result = false;
    const bool completed = runStep(procedure, [&] { result = body(); });
    return completed && result;
}

}  // namespace sk
