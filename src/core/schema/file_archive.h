#pragma once
// Keeping a copy of one file in a zip archive (the database of an earlier release, before it is
// converted).

#include <filesystem>

namespace sk::schema {

// Writes `zip` holding `file` as its only member, under the file's own name. An existing archive
// is replaced only once the new one is complete. Throws std::runtime_error with the reason when
// the archive cannot be written.
void archiveFile(const std::filesystem::path& file, const std::filesystem::path& zip);

}  // namespace sk::schema
