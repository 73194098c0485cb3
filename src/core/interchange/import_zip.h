#pragma once
// Interchange files that arrive in a zip: the members that are interchange files (".tcl", any
// letter case) are unpacked into the import work folder ("KRDLTemp" in the data folder) and listed.
// Member names are checked (nothing lands outside the folder; folders, links and other special
// members are not files) and what is unpacked is capped, so a hostile archive can neither write
// elsewhere nor fill the disk.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace sk {

// The most one import unpacks from a zip: far above any real interchange file.
inline constexpr std::uint64_t kImportUnpackLimit = std::uint64_t{256} << 20;

// The unpacked interchange files of the zip; nothing (told) when it cannot be read or holds none.
std::optional<std::vector<std::filesystem::path>> unpackInterchangeFiles(const std::filesystem::path& zip);

// The file an import reads: the file itself, or for a zip the member named `member` (its file
// name, any letter case), or its only interchange file. Nothing (told) otherwise.
std::optional<std::filesystem::path> interchangeFileToImport(const std::filesystem::path& source,
                                                            std::string_view member = {});

}  // namespace sk
