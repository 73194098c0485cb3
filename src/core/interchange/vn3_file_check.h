#pragma once
// The check every interchange file passes before anything of it is imported: the header line
// must name a kind of file the import takes, every line must have its length, and the lines of
// ".TCL" and ".REC" files must carry their checksums. A refusal is shown to the person and
// nothing is returned; an accepted file comes back with all its lines in order.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sk {
namespace vn3 {

// The import that asks: entries files (code 01) go only to the entries import, records files
// (code 08) only to the records import.
enum class ImportKind { Results, Entries, Records };

struct CheckedFile {
    std::vector<std::string> lines;  // as in the file (Windows-1252), without their line ends
    int fileType = 0;                // the header's file type code, 0 without an A1 line
    std::string creator;             // "SK", "FM", or "BM" for swimming files of the business program
};

// The name by which the maker's business-management program marks the swimming files it writes.
inline constexpr const char* kBusinessProgramName = "OFFICEMARSHAL";

}  // namespace vn3

// The lines of a file without their line ends (CR LF, or a lone LF), unchecked. A file that
// cannot be read is reported ("Error reading file; " and the system's reason) and gives nothing.
std::optional<std::vector<std::string>> VN3ReadLines(const std::filesystem::path& file);

std::optional<vn3::CheckedFile> VN3FileCheck(const std::filesystem::path& file, vn3::ImportKind kind);

// The same check for a swimming roster file: 130-column lines, each with its swimming checksum
// whatever the extension; a ".TCL" file must come from one of the maker's programs and hold a roster.
std::optional<vn3::CheckedFile> VN3SwimFileCheck(const std::filesystem::path& file);

}  // namespace sk
