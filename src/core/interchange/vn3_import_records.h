#pragma once
// The records of an interchange file as the import walks them: a record is the line that starts it
// (B1, C1, C8, D1, E1, F1) with the lines of its kind that follow (B2; C2 to C7; C9; D2 to DI; E2,
// E2P, E3; F2, F2P, F3). Every other line, and a following line without its first line, is a
// record of its own of kind Other, which the imports do not take.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/interchange/vn3_records.h"

namespace sk::vn3 {

enum class RecordKind { Header, Meet, Team, Coach, Athlete, Event, Relay, Other };

struct FileRecord {
    RecordKind kind = RecordKind::Other;
    std::size_t first = 0;  // index of its first line
    std::size_t count = 0;  // number of lines
};

std::vector<FileRecord> splitRecords(const std::vector<std::string>& lines);

// Reads the lines of a record into its in-memory record. Gives the index of the first line the
// reader did not take, or nothing when every line was read.
template <class Rec>
using LineReader = bool (*)(std::string_view, Rec&);

template <class Rec>
std::optional<std::size_t> readRecord(const std::vector<std::string>& lines, const FileRecord& record,
                                      LineReader<Rec> reader, Rec& into) {
    into = {};
    for (std::size_t i = record.first; i < record.first + record.count; ++i)
        if (!reader(lines[i], into)) return i;
    return std::nullopt;
}

// The B1/B2, C1 to C7 readers as one reader each, for readRecord.
bool LoadVN3MeetRec(std::string_view line, Meet& meet);
bool LoadVN3TeamRec(std::string_view line, Team& team);

}  // namespace sk::vn3
