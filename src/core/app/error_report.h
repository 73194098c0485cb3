#pragma once
// Error reporting: every fallible procedure runs its steps under its qualified name
// ("basUtil.UpdateResultScore"). An unexpected failure of a step is classified, written to the
// error log and answered by the person: retry the step, go on without it, or leave the procedure.
//
//   bool UpdateResultScore(...) {
//       return runSteps("basUtil.UpdateResultScore", [&](Steps& steps) {
//           if (!steps.run([&] { db.exec(...); })) return false;   // left the procedure
//           ...
//           return true;
//       });
//   }

#include <functional>
#include <string>
#include <string_view>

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

// Runs one step under the name `procedure`. Returns true when the step ran or the person chose to
// go on without it, false when the procedure must be left. A retry that fails again with the same
// error after a box offering OK only leaves the procedure instead of looping.
bool runStep(std::string_view procedure, const std::function<void()>& step);

// Runs a whole procedure body. An exception escaping the body is handled as one step; on Leave
// (or any failure not retried to success) the result is false.
bool runProcedure(std::string_view procedure, const std::function<bool()>& body);

}  // namespace sk
