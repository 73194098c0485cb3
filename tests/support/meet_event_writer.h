#pragma once
// Meet event files (".ev1") as the meet-management program writes them, for import fixtures: the
// meet's fields, then each event's, every field in double quotes and followed by ";", then the
// integrity part. Texts are written in Windows-1252.

#include <filesystem>
#include <string>
#include <vector>

namespace sk::test {

struct MeetEventFile {
    // The 13 meet fields before the count of events (name, location, kind, start, end, age-up, age
    // groups, most running, field and total entries, outdoor flag, charges), in file order.
    std::vector<std::string> meet;
    // Each event's 17 fields in file order.
    std::vector<std::vector<std::string>> events;
};

// A sound two-event file of the meet "Spring Relays" starting 04/18/2026.
MeetEventFile springRelays();

// The file's one line, sealed with its integrity part.
std::string meetEventLine(const MeetEventFile& file);
void writeMeetEventFile(const std::filesystem::path& path, const MeetEventFile& file);

}  // namespace sk::test
