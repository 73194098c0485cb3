#pragma once
// What a file is before the engine opens it.

#include <filesystem>

namespace sk {

// True for an existing file that does not begin as the engine's database files do (text, a
// picture, an empty file): it is no database at all, however damaged, and nothing in it can be
// repaired. False for a database file, for a file that cannot be read and for one that does not
// exist (the engine's own open says why).
bool isForeignFile(const std::filesystem::path& path);

}  // namespace sk
