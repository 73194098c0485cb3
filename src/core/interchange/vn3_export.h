#pragma once
// The exports of interchange files: a meet's entries (for the meet-management program), rosters,
// the results of a meet, and best marks. Each writes its interchange file into the chosen folder
// in one pass, packs it into a numbered zip beside it ("<team code>-Entries001.ZIP", ...) and
// tells the person what it wrote. A refusal (nothing to export, a folder that cannot be written,
// No to overwriting the first zip name) is shown and gives nothing; the file of a pass that failed
// is not zipped.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/db/date.h"

namespace sk {

class Database;

// A meet that has entries, as the entries export offers it.
struct MeetChoice {
    std::int64_t meet = 0;
    std::string name;
    std::optional<Date> start;
};
// Meets with entries, the newest start date first.
std::vector<MeetChoice> meetsWithEntries(Database& db);

// Which athletes or results: one sex ("M", "F", or empty for both), one team (0 for all), only
// active athletes.
struct ExportFilter {
    std::string sex;
    std::int64_t team = 0;
    bool activeOnly = false;
};

// What the best-marks export takes: indoor ("I") or outdoor ("O") meets, the start-date window.
struct BestMarksChoice {
    std::string outDoor;
    std::optional<Date> since;
    std::optional<Date> until;
    ExportFilter filter;
};

// The zip written, or nothing after a refusal or failure (already told).
std::optional<std::filesystem::path> ExportEntries(Database& db, std::int64_t meet, const std::filesystem::path& folder);
std::optional<std::filesystem::path> ExportAthletes(Database& db, const ExportFilter& filter,
                                                    const std::filesystem::path& folder);
std::optional<std::filesystem::path> ExportResults(Database& db, std::int64_t meet, const ExportFilter& filter,
                                                   const std::filesystem::path& folder);
std::optional<std::filesystem::path> ExportBestMarks(Database& db, const BestMarksChoice& choice,
                                                     const std::filesystem::path& folder);

// The title of a best-marks file: "Best Marks " and " Indoors" or " Outdoors".
std::string bestMarksTitle(std::string_view outDoor);

}  // namespace sk
