#pragma once
// What the desktop program does once at start, before it opens a database.

#include <filesystem>
#include <optional>

namespace sk {

// The set-up checks, with their progress shown: creates the data folder when missing, checks the
// system tables and the report tables and loads the recent list. Returns the newest database of
// the recent list when its file still exists.
std::optional<std::filesystem::path> runSetUpChecks();

}  // namespace sk
