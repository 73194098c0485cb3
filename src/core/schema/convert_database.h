#pragma once
// Converting a Team database of an earlier release into the current layout. The old file is never
// changed: it is first kept in a zip archive in the data folder, then its tables are copied into a
// new database, which the conversion ladder and the structure update bring up to date.

#include <filesystem>
#include <optional>

namespace sk {

// The archive that keeps the old database: "<name>_old.zip" in the data folder.
std::filesystem::path conversionArchivePath(const std::filesystem::path& oldDatabase);

// Converts `oldDatabase` into `target` (by default the data folder, under the old name with the
// extension ".mdb"). Asks before replacing an existing target or an existing archive; shows
// progress ("Converting Table ...", "Adding Indexes", "Bringing Database Up to Current Version",
// the re-rank of every result) and at the end "... has been converted to the STRIDEKEEPER 4.1 format". The new database is
// written under a temporary name and takes the target's place only when it is complete. Returns
// the converted database's path, or nothing when the conversion was refused, cancelled or failed.
std::optional<std::filesystem::path> ConvertDatabase(const std::filesystem::path& oldDatabase,
                                                     std::optional<std::filesystem::path> target = std::nullopt);

}  // namespace sk
