#pragma once
// import results|roster|swim: interchange files (or the zips they travel in) read into a team
// database.

#include "cli/command_registry.h"

namespace sk::cli {

void addInterchangeImports(CLI::App& importFamily, Context& context);

}  // namespace sk::cli
