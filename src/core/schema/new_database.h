#pragma once
// A new, empty Team database.

#include <filesystem>

namespace sk {

// Creates the file with the tables a new database starts with (and their rows), gives it the
// database password and leaves it as the session's current database, opened exclusively. The
// tables and the options row the file still lacks are added by its first open. Returns false
// after "Problem Creating the ... Table" when a table cannot be created (the file is left as far
// as it got).
bool CreateNewDatabase(const std::filesystem::path& path);

}  // namespace sk
