#pragma once
// The file type codes of the header line and the program that wrote a file.

#include <string>
#include <string_view>

namespace sk::vn3 {

// What the header says a file holds, as a number: 1 and 2 meet entries, 3 rosters, 4, 6, 9 and 10
// results of the meet program's own kinds, 5 results for this program, 7 best marks, 8 records,
// 11 results or standards from this program.
enum FileType : int {
    kEntriesOnly = 1,
    kMeetEntries = 2,
    kRosters = 3,
    kMergeResults = 4,
    kMeetResults = 5,
    kBestMarks = 7,
    kRecords = 8,
    kStrideKeeperResults = 11,
};

// The description the header carries beside its code (blank for codes without one).
std::string fileTypeDescription(int fileType);

// The creator mark of a file from its header line: "SK" for entries files and for files without
// "FM" from column 45 on, else "FM".
std::string creatorMark(int fileType, std::string_view headerLine);

}  // namespace sk::vn3
