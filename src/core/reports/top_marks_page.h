#pragma once
// The top marks list as a plain web page: the header lines of the parameter row, then for each
// event group its heading and one fixed-width line per mark (a relay's runners under it, split
// times under a mark that has them), inside <PRE>.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "core/db/database.h"

namespace sk::reports {

// The page of what RMEETI (or RMEETR) holds, in the order sex, age group, event, mark (the report
// event order first with `customOrder`).
std::string topMarksPage(Database& reportDb, bool relay, bool customOrder);

// Where the page is offered: "TopMarks.htm" in the program home's "HTML" folder.
std::filesystem::path defaultTopMarksPagePath();

using FreeSpace = std::function<std::uintmax_t(const std::filesystem::path& folder)>;

// Writes the page as "temphtml.htm" in the program home, then copies it to `target`: an existing
// target is replaced only after "Overwrite the file ?" is answered Yes, a target folder without
// room for it is told and left alone. Says where the page went.
bool SaveTopMarksPage(Database& reportDb, bool relay, bool customOrder, const std::filesystem::path& target,
                      const FreeSpace& freeSpace);

}  // namespace sk::reports
