#pragma once
// import results|roster|swim|entries|report: interchange files (or the zips they travel in) read
// into a team database, or listed by the file report.

#include "cli/command_registry.h"

namespace sk::cli {

void addInterchangeImports(CLI::App& importFamily, Context& context);

}  // namespace sk::cli
