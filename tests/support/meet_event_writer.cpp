#include "support/meet_event_writer.h"

#include "core/interchange/meet_event_file.h"
#include "core/util/windows1252.h"
#include "support/temp_home.h"

namespace sk::test {

MeetEventFile springRelays() {
    return {{"Spring Relays", "Lincoln Stadium", "T", "04/18/2026", "04/19/2026", "12/31/2025", "A", "3", "2", "N",
             "4", "5.5", "12"},
            {{"1", "", "1314", "M", "I", "1", "100", "M", "1", "A", "0", "Y", "0", "V", "2.5", "", "0"},
             {"7", "B", "1518", "F", "R", "1", "400", "M", "2", "B", "0", "N", "0", "JV", "0", "Hurdles", "8"}}};
}

std::string meetEventLine(const MeetEventFile& file) {
    std::string line;
    const auto add = [&](const std::string& field) { line += "\"" + field + "\";"; };
    for (const std::string& field : file.meet) add(field);
    add(std::to_string(file.events.size()));
    for (const auto& event : file.events)
        for (const std::string& field : event) add(field);
    line = toWindows1252(line);
    return line + meetEventIntegrity(line);
}

void writeMeetEventFile(const std::filesystem::path& path, const MeetEventFile& file) {
    writeFile(path, meetEventLine(file) + "\r\n");
}

}  // namespace sk::test
