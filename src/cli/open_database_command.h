#pragma once
// Commands that work on a team database open it the way the desktop program does, do their work
// and close it again.

#include <functional>
#include <string>

#include "cli/command_registry.h"

namespace sk::cli {

// Runs `action` on the database at `file` after the full open sequence (single-user unless
// `shared`), then closes it. Returns the exit status: 0 when the database opened and the action
// succeeded, else 1.
int withOpenDatabase(const std::string& file, const Context& context, const std::function<bool()>& action,
                     bool shared = false);

}  // namespace sk::cli
