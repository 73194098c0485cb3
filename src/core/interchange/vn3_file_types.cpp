/*
 * Turns the header's file type code into the description text and tells from a header line whether
 * the file carries the "FM" mark.
 */
#include "core/interchange/vn3_file_types.h"

namespace sk::vn3 {

std::string fileTypeDescription(int fileType) {
    switch (fileType) {
    case 1:
    case 2: return "Meet Entries";
    case 3: return "Rosters Only";
    case 4:
    case 9: return "Exported Results";
    case 7: return "Best Marks";
    case 8: return "Records Transfer";
    case 11: return "Standards From SK";
    default: return {};
    }
}

std::string creatorMark(int fileType, std::string_view headerLine) {
    if (fileType == kEntriesOnly || fileType == kMeetEntries) return "SK";
    // Index 44 is column 45; "FM" anywhere from there on marks the file, and a shorter line is
    // always "SK".
    return headerLine.size() > 44 && headerLine.substr(44).find("FM") != std::string_view::npos ? "FM" : "SK";
}

}  // namespace sk::vn3
