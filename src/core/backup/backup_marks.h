#pragma once
// The marks a backup zip carries so that a restore knows it for one of ours: the zip comment
// ("KRDL" and the person's comment) and the one-line descriptor file "vnbackup.txt" (which program
// made it, its version, the database, when, and the database's size). Both are fixed-column texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/db/date.h"

namespace sk::backup {

inline constexpr std::string_view kCommentMark = "KRDL";
inline constexpr std::string_view kDescriptorName = "vnbackup.txt";
inline constexpr std::string_view kProgramCode = "WIN-KRDL";
// The date of this revision of the program, as the descriptor records it.
inline constexpr std::string_view kRevisionDate = "12/13/2026";

// The 160-character zip comment: the mark in columns 1-4 and the comment (its first 150
// characters) from column 5, blanks after it.
std::string backupComment(std::string_view comment);
// Whether a zip comment carries the mark.
bool isBackupComment(std::string_view zipComment);
// The person's comment of a backup's zip comment (from column 5, trailing blanks removed).
std::string commentOf(std::string_view zipComment);

struct BackupDescriptor {
    std::string programCode{kProgramCode};
    std::string version;
    std::string revisionDate{kRevisionDate};
    std::string owner;
    std::string date;  // "mm/dd/yyyy"
    std::string time;  // "hh:mm:ss"
    std::string database;
    std::string size;  // bytes, in decimal

    friend bool operator==(const BackupDescriptor&, const BackupDescriptor&) = default;
};

// A descriptor for the database at `path` of `bytes` bytes, made at `when` by this program.
BackupDescriptor describeBackup(std::string_view path, std::uintmax_t bytes, const DateTime& when,
                                std::string_view owner);

// The 220-character line: program code 1-8, version 9-18, revision date 19-28, owner 29-78, date
// 79-88, time 89-100, database path 101-200 (its last 100 characters), size 201-220.
std::string descriptorLine(const BackupDescriptor& descriptor);
// Reads a line written by `descriptorLine` (or by an older release): each field trimmed. Bytes
// that are not text are read as they stand; a short line leaves the missing fields blank.
BackupDescriptor readDescriptor(std::string_view line);

// The name of the program a descriptor's code stands for, for the message that refuses another
// program's backup: the maker's other programs by name, "Unknown MANAGER" for any other code.
std::string programNameOfCode(std::string_view code);

}  // namespace sk::backup
