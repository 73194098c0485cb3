/*
 * Fills in-memory interchange records from single lines, one reader per line type. Most readers go
 * through read, which checks the line type against a layout, empties the record when the line
 * starts one, and lets readFields decode the columns. C4, C5, E3, F3 and G1 add their own column
 * handling. The lines of one record must reach the same record object in file order, since the
 * lines after the first only add to what it started.
 */
#include "core/interchange/vn3_readers.h"

#include "core/interchange/vn3_file_types.h"
#include "core/interchange/vn3_layouts.h"

namespace sk {
namespace {

using namespace vn3;
using namespace vn3::layouts;

// Marks whether a line begins a record, so that read empties the record before filling it.
enum class Starts : bool { No, Yes };

template <class Rec>
bool read(std::string_view line, const Layout<Rec>& layout, Rec& record, Starts starts = Starts::No) {
    // A line of another type returns before the reset, so the record stays as it was and the
    // caller can try the next reader.
    if (lineType(line) != layout.type) return false;
    if (starts == Starts::Yes) record = {};
    readFields(line, layout.fields, record);
    return true;
}

void readCoachNames(const LineView& line, int slots, Team& team) {
    for (int slot = 0; slot < slots; ++slot) {
        // Slot 0 starts at column 3 and each further slot starts kCoachSlotWidth columns later. A
        // blank slot adds no name, so CoachNames has no gaps.
        const int first = 3 + slot * kCoachSlotWidth;
        if (auto name = line.text(first, first + kCoachNameWidth - 1); !name.empty())
            team.CoachNames.push_back(std::move(name));
    }
}

// The region's third character takes the place of the description's eleventh in column 105. It
// is taken as the region's when the description does not go on past it.
void readRegion(const LineView& line, Team& team) {
    const std::string third = line.text(105, 105);
    // For example, region "ABC" with description "Northwest" leaves 106-114 blank, so Region
    // becomes "AB" plus "C" and the description ends at 104. The check on 93-94 keeps a lone
    // character in 105 from becoming a region.
    if (!third.empty() && line.blank(106, 114) && !line.blank(93, 94)) {
        team.Region = line.text(93, 94) + third;
        team.RegionDesc = line.text(95, 104);
    } else {
        team.Region = line.text(93, 94);
        team.RegionDesc = line.text(95, 114);
    }
}

// Further F3 lines of one relay carry legs 9 to 16 and so on.
void readLegs(const LineView& line, Relay& relay) {
    // The numbering follows the last leg already read. If that leg is 5, the base is ((5-1)/8+1)*8
    // = 8, so slot 0 of this line becomes leg 9.
    const int base = relay.legs.empty() ? 0 : ((relay.legs.back().leg - 1) / kLegsPerLine + 1) * kLegsPerLine;
    for (int slot = 0; slot < kLegsPerLine; ++slot) {
        const int p = 3 + slot * kLegSlotWidth;
        // Skipping a blank slot does not shift the leg numbers of the slots after it.
        if (line.blank(p, p + kLegSlotWidth - 1)) continue;
        relay.legs.push_back({base + slot + 1, athleteSexFromFile(line.text(p, p)),
                              static_cast<int>(leadingNumber(line.text(p + 1, p + 5))), line.text(p + 6, p + 10)});
    }
}

}  // namespace

bool LoadVN3A1Rec(std::string_view line, Header& header) {
    if (!read(line, layouts::kA1, header, Starts::Yes)) return false;
    // The creator is taken after the fields are read, because creatorMark needs the decoded
    // fileType and the whole line.
    header.creator = creatorMark(header.fileType, line);
    return true;
}

bool LoadVN3B1Rec(std::string_view line, Meet& meet) { return read(line, layouts::kB1, meet, Starts::Yes); }
bool LoadVN3B2Rec(std::string_view line, Meet& meet) { return read(line, layouts::kB2, meet); }

bool LoadVN3C1Rec(std::string_view line, Team& team) { return read(line, layouts::kC1, team, Starts::Yes); }
bool LoadVN3C2Rec(std::string_view line, Team& team) { return read(line, layouts::kC2, team); }
bool LoadVN3C3Rec(std::string_view line, Team& team) { return read(line, layouts::kC3, team); }
bool LoadVN3C6Rec(std::string_view line, Team& team) { return read(line, layouts::kC6, team); }
bool LoadVN3C7Rec(std::string_view line, Team& team) { return read(line, layouts::kC7, team); }

bool LoadVN3C4Rec(std::string_view line, Team& team) {
    if (lineType(line) != "C4") return false;
    const LineView view(line);
    readCoachNames(view, kCoachSlotsOnC4, team);
    readRegion(view, team);
    return true;
}

bool LoadVN3C5Rec(std::string_view line, Team& team) {
    if (lineType(line) != "C5") return false;
    readCoachNames(LineView(line), kCoachSlotsOnC5, team);
    return true;
}

bool LoadVN3CoachesRec(std::string_view line, Coach& coach) {
    // C8 starts a coach and C9 adds to it. A C9 that comes first fills the current record without
    // emptying it.
    return read(line, layouts::kC8, coach, Starts::Yes) || read(line, layouts::kC9, coach);
}

bool LoadVN3AthleteRec(std::string_view line, Athlete& athlete) {
    for (const auto& layout : layouts::kAthleteLines)
        if (read(line, layout, athlete, layout.type == "D1" ? Starts::Yes : Starts::No)) return true;
    return false;
}

bool LoadVN3EventRec(std::string_view line, IndividualEvent& event) {
    if (read(line, layouts::kE3, event)) {
        // E3 carries an event of its own: its distance and mark follow that event.
        const LineView view(line);
        // The distance and mark are decoded against E3Event, which readFields has just filled, and
        // not against the E1 event, so the mark's sign follows the E3 event.
        event.E3Distance = distanceFromText(view.raw(54, 59), event.E3Event);
        event.E3Mark = markFromText(view.raw(45, 52), event.E3Event, event.E3Distance);
        event.E3Number1 = -event.E3Number1;
        return true;
    }
    return read(line, layouts::kE1, event, Starts::Yes) || read(line, layouts::kE2, event) ||
           read(line, layouts::kE2P, event);
}

bool LoadVN3RelayRec(std::string_view line, Relay& relay) {
    // F3 has no layout. readLegs appends to the legs of any earlier F3 lines of this relay, so
    // those lines must come first.
    if (lineType(line) == "F3") {
        readLegs(LineView(line), relay);
        return true;
    }
    return read(line, layouts::kF1, relay, Starts::Yes) || read(line, layouts::kF2, relay) ||
           read(line, layouts::kF2P, relay);
}

bool LoadVN3RecordRec(std::string_view line, TrackRecord& record) {
    if (read(line, layouts::kG1, record, Starts::Yes)) {
        const LineView view(line);
        // The century text from 98-99 goes before the year text from 94-95. This gives four digits
        // when both are present, and two when 98-99 is blank.
        record.REC_YEAR = view.text(98, 99) + view.text(94, 95);
        return true;
    }
    return read(line, layouts::kG2, record);
}

bool LoadVN3StandardRec(std::string_view line, Standard& standard) {
    return read(line, layouts::kI1, standard, Starts::Yes);
}

}  // namespace sk
