#pragma once
// The names of the files an export writes: numbered zip files that never replace an earlier export
// without asking, and the name of a meet's entries file.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/db/date.h"

namespace sk {

// True when `folder` exists and may be written; otherwise says that the drive is not ready.
bool exportFolderReady(const std::filesystem::path& folder);

// The first free numbered name: `folder`, a "/" unless the folder already ends with one, `prefix`,
// the number with leading zeros (two digits from 01 to 99 with `twoDigits`, else three from 001 to
// 999) and `suffix`. When every number is taken, asks whether to overwrite the first one: Yes gives
// the name numbered 1, No an empty text (the export stops).
std::string GetFileName(std::string_view folder, std::string_view prefix, std::string_view suffix, bool twoDigits);

// The entries file of a meet: its name without "." and double quotes, each of \ / ' : | & made
// "-", trimmed, then "-", the start date as "ddmmmyyyy" (English month: 05Mar2025) and
// "-Entries.tcl".
std::string entriesFileName(std::string_view meetName, Date start);

}  // namespace sk
