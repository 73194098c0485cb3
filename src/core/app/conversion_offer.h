#pragma once
// A database of an earlier release is never opened in place: before the open, the person is asked
// whether to convert it, and the converted database is then the one opened.

#include <filesystem>
#include <optional>

namespace sk {

// The file to open in place of `file`: `file` itself when it needs no conversion (a current Team
// database, or a file the open will refuse or offer for repair), the converted database when the
// person agreed to "Do you want to convert it to the STRIDEKEEPER 4.1 format now?" and the
// conversion ran to its end; nothing when the person said No or the conversion failed.
std::optional<std::filesystem::path> offerConversion(const std::filesystem::path& file);

}  // namespace sk
