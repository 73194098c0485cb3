#pragma once
// Error reporting: every fallible procedure runs its steps under its qualified name
// ("basUtil.UpdateResultScore"). An unexpected failure of a step is classified, written to the
// error log ("KRDLError.Log" in the program home) and answered by the person: retry the step, go
// on without it, or leave the procedure.
//
//   bool UpdateResultScore(Database& db, ...) {
//       return runProcedure("basUtil.UpdateResultScore", [&] {
//           if (!runStep("basUtil.UpdateResultScore", [&] { db.exec(...); })) return false;  // left
//           ...
//           return true;
//       });
//   }
//
// Code that catches a failure itself can report it the same way from inside its catch block:
// set `ErrorSource`, call `HandleError(true)` and act on the answer.

#include <functional>
#include <string>
#include <string_view>

#include "core/app/error_number.h"

namespace sk {

// The action chosen for a failed step.
enum class ErrorAction : int {
    Retry = 0,   // run the failed step again
    Next = 1,    // go on with the next step
    Leave = 2,   // leave the procedure
    Next3 = 3,   // any other answer: go on with the next step
};

// The qualified name of the procedure whose failure is being handled.
extern std::string ErrorSource;

// What the log records about the moment of a failure: the open database's name and the keys of
// the current athlete, team and meet (0 when none). The session and the record windows keep it
// up to date as files open and close and as the person moves through records.
struct ErrorContext {
    std::string databaseName;
    long long athlete = 0;
    long long team = 0;
    long long meet = 0;
};
ErrorContext& errorContext();

// Reports the failure in flight (call it inside a catch block; outside one it reports error 0):
// writes the log entry, and with `show` asks the person through the Ui port. Returns the action:
// OK or Retry -> Retry, Cancel or Ignore -> Next, Abort -> Leave, any other answer -> Next3. With
// `show` false nothing is shown and the action is Next.
//
// Inside a unit of work (a Transaction or Savepoint is open) nothing may be skipped: the box offers
// Retry and Cancel where it would offer Abort, Retry and Ignore, and Next or Next3 become Leave. A
// procedure that runs steps inside a unit of work ends it undone when a step is left.
ErrorAction HandleError(bool show);
ErrorAction HandleError(const ErrorInfo& error, bool show);

// Appends one entry to the error log: the date and time, `details`, the context lines and a rule
// of 27 equals signs. Returns false when the log cannot be written; the person is told once.
bool WriteErrorLog(std::string_view details);

// Shows "A program error has occurred." for `procedureName` in a box with OK only, with the number
// and description of the failure in flight when there is one.
void ShowProgramError(std::string_view procedureName);

// Runs one step under the name `procedure`. Returns true when the step ran or the person chose to
// go on without it (never inside a unit of work), false when the procedure must be left. Retrying
// never loops without end: the same failure again after a box offering OK only leaves the
// procedure, and so does any step that keeps failing after a few retries.
bool runStep(std::string_view procedure, const std::function<void()>& step);

// Runs a whole procedure body. An exception escaping the body is handled as one step (a retry runs
// the body again); the result is false when the body returned false or the procedure was left or
// skipped after a failure.
bool runProcedure(std::string_view procedure, const std::function<bool()>& body);

}  // namespace sk
