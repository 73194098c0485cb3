/*
 * Groups an interchange file's lines into records by the type code that starts each line. Each
 * line is classed as starting a record of some kind or as continuing one. splitRecords adds a
 * continuing line to the record before it only when both are of the same kind, so a record is
 * always a run of consecutive lines. The file also chains the single-line meet and team readers
 * into one reader per record for readRecord.
 */
#include "core/interchange/vn3_import_records.h"

#include "core/interchange/vn3_line.h"
#include "core/interchange/vn3_readers.h"

namespace sk::vn3 {
namespace {

// The kind a line starts, or the kind whose record it continues.
struct LineKind {
    RecordKind kind;
    bool starts;
};

// Any type shorter than two characters is Other. For the ranged cases the whole type must be
// exactly two characters: C2 to C7 continue a team, and D2 to D9 and DA to DI continue an athlete.
LineKind kindOfLine(std::string_view line) {
    const std::string type = lineType(line);
    if (type.size() < 2) return {RecordKind::Other, true};
    const char letter = type[0];
    const char second = type[1];
    switch (letter) {
    // A1 marks the header; every other A line is Other. Both start a record of their own.
    case 'A': return {type == "A1" ? RecordKind::Header : RecordKind::Other, true};
    case 'B':
        if (type == "B1") return {RecordKind::Meet, true};
        return type == "B2" ? LineKind{RecordKind::Meet, false} : LineKind{RecordKind::Other, true};
    case 'C':
        if (type == "C1") return {RecordKind::Team, true};
        if (second >= '2' && second <= '7' && type.size() == 2) return {RecordKind::Team, false};
        if (type == "C8") return {RecordKind::Coach, true};
        return type == "C9" ? LineKind{RecordKind::Coach, false} : LineKind{RecordKind::Other, true};
    case 'D':
        if (type == "D1") return {RecordKind::Athlete, true};
        if (type.size() == 2 && ((second >= '2' && second <= '9') || (second >= 'A' && second <= 'I')))
            return {RecordKind::Athlete, false};
        return {RecordKind::Other, true};
    case 'E':
        if (type == "E1") return {RecordKind::Event, true};
        if (type == "E2" || type == "E2P" || type == "E3") return {RecordKind::Event, false};
        return {RecordKind::Other, true};
    case 'F':
        if (type == "F1") return {RecordKind::Relay, true};
        if (type == "F2" || type == "F2P" || type == "F3") return {RecordKind::Relay, false};
        return {RecordKind::Other, true};
    default: return {RecordKind::Other, true};
    }
}

}  // namespace

std::vector<FileRecord> splitRecords(const std::vector<std::string>& lines) {
    std::vector<FileRecord> records;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineKind line = kindOfLine(lines[i]);
        // Take C1, C2, D2: the D2 follows a Team record, not an Athlete record, so it does not
        // continue it. Other lines never merge, so two unknown lines in a row make two records.
        const bool continues = !line.starts && !records.empty() && records.back().kind == line.kind &&
                               line.kind != RecordKind::Other;
        if (continues)
            ++records.back().count;
        else
            records.push_back({line.starts ? line.kind : RecordKind::Other, i, 1});
    }
    // A continuation line with nothing of its kind before it becomes its own one-line Other
    // record, not a record of its kind.
    return records;
}

// B1 is tried first; the line is taken when either reader returns true.
bool LoadVN3MeetRec(std::string_view line, Meet& meet) { return LoadVN3B1Rec(line, meet) || LoadVN3B2Rec(line, meet); }

// The readers are tried in order C1 to C7, and the first that returns true ends the chain.
bool LoadVN3TeamRec(std::string_view line, Team& team) {
    return LoadVN3C1Rec(line, team) || LoadVN3C2Rec(line, team) || LoadVN3C3Rec(line, team) ||
           LoadVN3C4Rec(line, team) || LoadVN3C5Rec(line, team) || LoadVN3C6Rec(line, team) ||
           LoadVN3C7Rec(line, team);
}

}  // namespace sk::vn3
