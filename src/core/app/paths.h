#pragma once
// Where the program keeps its files on this machine.
//
// - Program home: writable program files (system database, error log, report database, logs).
//   $STRIDEKEEPER_HOME, else $XDG_DATA_HOME/stridekeeper, else ~/.local/share/stridekeeper.
// - Shared data: read-only files shipped with the program (reference lists, string tables,
//   report templates, the program's icon). $STRIDEKEEPER_DATA, else share/stridekeeper beside
//   the program's bin folder when installed, else the source tree's data/ when running from a
//   build, else the share/stridekeeper of the configured install prefix.
// - Data folder: the default folder for team databases, ~/KRDL3Data.
// - Settings file: per-user settings, $XDG_CONFIG_HOME/stridekeeper/stridekeeper.ini.

#include <filesystem>

namespace sk::paths {

std::filesystem::path programHome();
std::filesystem::path sharedData();
std::filesystem::path dataFolder();
std::filesystem::path settingsFile();
// The user guide (a Markdown file with its pictures beside it): the installed copy among the
// shared data, else the source tree's docs/user-guide.md; empty when neither is there.
std::filesystem::path userGuide();

// Overrides the program home for this process (the command line's --home). An empty path goes
// back to the environment's choice.
void setProgramHome(const std::filesystem::path& home);

// Creates the folder (and its parents) when missing. Returns false when it cannot be created.
bool ensureFolder(const std::filesystem::path& folder);

}  // namespace sk::paths
