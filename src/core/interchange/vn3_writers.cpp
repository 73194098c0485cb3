/*
 * Turns plain interchange records into fixed-column lines and writes them through an Output.
 * One-line writers use writeLine, which builds from a layout. Multi-line or adjusted writers build
 * their lines in a lambda passed to writeLines, which runs it inside runProcedure under the
 * writer's name. All lines of one call are built before any is written, so one value too wide for
 * its columns writes none of them. Where a writer adjusts a record first (end date, leg count,
 * coach flags, age, year split), it works on a copy and leaves the caller's record unchanged.
 */
#include "core/interchange/vn3_writers.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/app/error_report.h"
#include "core/app/ui.h"
#include "core/app/version.h"
#include "core/i18n/local_string.h"
#include "core/interchange/vn3_file_types.h"
#include "core/interchange/vn3_layouts.h"
#include "core/util/windows1252.h"

namespace sk {
namespace {

using namespace vn3;
using namespace vn3::layouts;
using Lines = std::vector<std::string>;

template <class Rec>
std::string lineOf(const Layout<Rec>& layout, const Rec& record, unsigned use = kResults) {
    LineBuilder line(layout.type);
    writeFields(line, layout.fields, record, use);
    return line.finish();
}

// Builds the lines and writes them as the next records; a failure is reported under the writer's
// name (a retry writes the same lines over the same records). A number too wide for its columns
// writes nothing: the message names the line, its columns and the value.
bool writeLines(Output& out, std::string_view procedure, const std::function<Lines()>& build) {
    // An error thrown by out.write is left to runProcedure, which reports it under the procedure
    // name. Its result becomes the writer's return value.
    return runProcedure(procedure, [&] {
        Lines lines;
        try {
            lines = build();
        } catch (const FieldTooWide& wide) {
            // FieldTooWide is caught only while building, so nothing has reached the file. The
            // message reads like "E1 45-52: " followed by the value that did not fit.
            showMessage(GetLocalString(11050, "A value does not fit its columns in the interchange file:") + "\r\n" +
                        wide.lineType() + " " + std::to_string(wide.first()) + "-" + std::to_string(wide.last()) +
                        ": " + wide.value());
            return false;
        }
        out.write(lines);
        return true;
    });
}

// Writes the one line of `layout` for `record`.
template <class Rec>
bool writeLine(Output& out, std::string_view procedure, const Layout<Rec>& layout, const Rec& record,
               unsigned use = kResults) {
    return writeLines(out, procedure, [&] { return Lines{lineOf(layout, record, use)}; });
}

// A relay without a count of legs is written with four.
Relay withLegCount(Relay relay) {
    // Zero and negative counts both become 4. The relay is taken by value, so the caller's count
    // stays as it was.
    if (relay.AthsInRelay <= 0) relay.AthsInRelay = 4;
    return relay;
}

// C4 carries three names beside the region, C5 four.
Lines coachLines(const Team& team) {
    // The region is trimmed so that its length shows whether it has a third character. Columns
    // 93-94 hold its start.
    const std::string region = trimmed(team.Region);
    LineBuilder c4("C4");
    c4.text(93, 94, region);
    c4.text(95, 114, team.RegionDesc);
    // This is written after the description, so column 105 takes the region's third character in
    // place of the description's eleventh, as readRegion expects.
    if (utf8Length(region) > 2) c4.text(105, 105, region, 3);

    Lines lines;
    // next is shared by every fillSlots call, so names carry on across lines. With 9 names, C4
    // takes names 0-2, a first C5 takes 3-6 and a second C5 takes 7-8.
    std::size_t next = 0;
    auto fillSlots = [&](LineBuilder& line, int slots) {
        for (int slot = 0; slot < slots && next < team.CoachNames.size(); ++slot, ++next) {
            const int first = 3 + slot * kCoachSlotWidth;
            line.text(first, first + kCoachNameWidth - 1, team.CoachNames[next]);
        }
        // Each call emits its line even when no name was placed, so a team without coaches still
        // gets a C4 carrying the region.
        lines.push_back(line.finish());
    };
    fillSlots(c4, kCoachSlotsOnC4);
    // Each C5 uses up at least one name, so the loop ends.
    while (next < team.CoachNames.size()) {
        LineBuilder c5("C5");
        fillSlots(c5, kCoachSlotsOnC5);
    }
    return lines;
}

Lines legLines(const Relay& relay) {
    int lastLeg = 0;
    for (const auto& leg : relay.legs) lastLeg = std::max(lastLeg, leg.leg);
    // There are as many lines as the highest leg number needs, not the count of legs. Leg 9 gives
    // (9+7)/8 = 2 lines, and no legs still gives one F3.
    const int lineCount = std::max(1, (lastLeg + kLegsPerLine - 1) / kLegsPerLine);
    std::vector<LineBuilder> builders(static_cast<std::size_t>(lineCount), LineBuilder("F3"));
    // Every leg repeats the relay's round, "F" when F_P is empty.
    const std::string round = relay.F_P.empty() ? "F" : relay.F_P;
    for (const auto& leg : relay.legs) {
        // A leg numbered below 1 has no slot and is dropped.
        if (leg.leg < 1) continue;
        auto& line = builders[static_cast<std::size_t>((leg.leg - 1) / kLegsPerLine)];
        // Leg 10 goes to line index 1, slot 1, starting at column 3 + kLegSlotWidth.
        const int p = 3 + (leg.leg - 1) % kLegsPerLine * kLegSlotWidth;
        line.text(p, p, leg.Sex);
        line.number(p + 1, p + 5, leg.AthleteNo);
        line.text(p + 6, p + 10, leg.Last);
        line.text(p + 11, p + 11, round);
        // Only the last digit of the leg number fits its one column, so leg 10 is written as 0.
        line.number(p + 12, p + 12, leg.leg % 10);
    }
    Lines lines;
    for (const auto& builder : builders) lines.push_back(builder.finish());
    return lines;
}

}  // namespace

vn3::Header VN3NewHeader(int fileType, std::string owner) {
    // now() is read once, so the date and the time come from the same moment.
    const DateTime current = now();
    // duration_cast drops any seconds, keeping whole minutes of the time of day.
    return {fileType, std::move(owner), std::string("SK ") + kVersion, current.date,
            std::chrono::duration_cast<std::chrono::minutes>(current.timeOfDay), "SK"};
}

// Trimming removes the joining space when either name is empty. Both empty gives an empty name.
std::string VN3CoachName(const Coach& coach) { return trimmed(coach.cFirstName + " " + coach.cLastName); }

bool VN3A1Record(Output& out, const Header& header) {
    return writeLines(out, "basExpVN3.VN3A1Record", [&] {
        LineBuilder line("A1");
        writeFields(line, layouts::kA1.fields, header, kResults);
        // Columns 5-29 take the description looked up from the type code, which Header does not
        // store as text.
        line.text(5, 29, fileTypeDescription(header.fileType));
        return Lines{line.finish()};
    });
}

bool VN3B1Record(Output& out, const Meet& meet) {
    Meet written = meet;
    // The copy gets the start date as its end, and the caller's meet keeps its empty End.
    if (!written.End) written.End = written.Start;
    return writeLine(out, "basExpVN3.VN3B1Record", layouts::kB1, written);
}

bool VN3B1RecordBestTimes(Output& out, std::string_view title, Date exportDate) {
    Meet titled;
    titled.mName = title;
    // A best-marks file uses the export date as both start and end, in its own B1 layout.
    titled.Start = titled.End = exportDate;
    return writeLine(out, "basExpVN3.VN3B1RecordBestTimes", layouts::kB1BestMarks, titled);
}

bool VN3B2Record(Output& out, const Meet& meet) {
    return writeLine(out, "basExpVN3.VN3B2Record", layouts::kB2, meet);
}

bool VN3C1Record(Output& out, const Team& team) {
    return writeLine(out, "basExpVN3.VN3C1Record", layouts::kC1, team);
}

bool VN3C2Record(Output& out, const Team& team) {
    return writeLine(out, "basExpVN3.VN3C2Record", layouts::kC2, team);
}

bool VN3C3Record(Output& out, const Team& team) {
    return writeLine(out, "basExpVN3.VN3C3Record", layouts::kC3, team);
}

bool VN3CoachesRecords(Output& out, const Team& team) {
    return writeLines(out, "basExpVN3.VN3CoachesRecords", [&] { return coachLines(team); });
}

bool VN3C6Record(Output& out, const Team& team) {
    return writeLine(out, "basExpVN3.VN3C6Record", layouts::kC6, team);
}

bool VN3C7Record(Output& out, const Team& team) {
    return writeLine(out, "basExpVN3.VN3C7Record", layouts::kC7, team);
}

bool VN3CoachesRecordFull(Output& out, const Coach& coach) {
    return writeLines(out, "basExpVN3.VN3CoachesRecordFull", [&] {
        // The "only" flags are exclusive on the line; the first flag marks a coach primary for both.
        Coach written = coach;
        // A coach primary for both sexes gets Head set. When both "only" flags are set, both are
        // written false.
        written.Head = coach.PrimaryMale && coach.PrimaryFemale;
        written.FemaleOnly = coach.FemaleOnly && !coach.MaleOnly;
        written.MaleOnly = coach.MaleOnly && !coach.FemaleOnly;
        return Lines{lineOf(layouts::kC8, written), lineOf(layouts::kC9, written)};
    });
}

bool VN3AthDetailRecords(Output& out, const Athlete& athlete) {
    return writeLines(out, "basExpVN3.VN3AthDetailRecords", [&] {
        Athlete written = athlete;
        // Age is written only together with a birth date, so it is zeroed when there is none.
        if (!written.Birth) written.Age = 0;
        Lines lines;
        for (std::size_t i = 0; i < layouts::kAthleteLines.size(); ++i) {
            const auto& layout = layouts::kAthleteLines[i];
            LineBuilder line(layout.type);
            writeFields(line, layout.fields, written, kResults);
            // Lines before kFirstOptionalAthleteLine are always written, even when empty. Later
            // lines are written only when they hold data.
            if (i < layouts::kFirstOptionalAthleteLine || line.hasData()) lines.push_back(line.finish());
        }
        return lines;
    });
}

bool VN3E1RecordEntries(Output& out, const IndividualEvent& entry) {
    // kEntries selects the entry columns: seed mark and its flags, division and bracket number.
    return writeLine(out, "basExpVN3.VN3E1RecordEntries", layouts::kE1, entry, kEntries);
}

bool VN3E1RecordResults(Output& out, const IndividualEvent& result) {
    return writeLine(out, "basExpVN3.VN3E1RecordResults", layouts::kE1, result);
}

bool VN3E2RecordResults(Output& out, const IndividualEvent& result) {
    return writeLine(out, "basExpVN3.VN3E2RecordResults", layouts::kE2, result);
}

bool VN3E2RecordEntries(Output& out, const IndividualEvent& entry) {
    // Entries carry heat and lane on E2P, where results use E2.
    return writeLine(out, "basExpVN3.VN3E2RecordEntries", layouts::kE2P, entry);
}

bool VN3F1RecordEntries(Output& out, const Relay& entry) {
    return writeLine(out, "basExpVN3.VN3F1RecordEntries", layouts::kF1, withLegCount(entry), kEntries);
}

bool VN3F1RecordResults(Output& out, const Relay& result) {
    return writeLine(out, "basExpVN3.VN3F1RecordResults", layouts::kF1, withLegCount(result));
}

bool VN3F2RecordResults(Output& out, const Relay& result) {
    return writeLine(out, "basExpVN3.VN3F2RecordResults", layouts::kF2, result);
}

bool VN3F2RecordEntries(Output& out, const Relay& entry) {
    return writeLine(out, "basExpVN3.VN3F2RecordEntries", layouts::kF2P, entry);
}

bool VN3F3Record(Output& out, const Relay& relay) {
    return writeLines(out, "basExpVN3.VN3F3Record", [&] { return legLines(relay); });
}

bool VN3RecordRecords(Output& out, const TrackRecord& record) {
    return writeLines(out, "basExpVN3.VN3RecordRecords", [&] {
        LineBuilder g1("G1");
        writeFields(g1, layouts::kG1.fields, record, kResults);
        // The last two digits of the year, and the century where the year has four digits.
        const std::string year = trimmed(record.REC_YEAR);
        // A year longer than two digits puts its last two digits in 94-95 and the rest in 98-99. A
        // year of two digits or fewer goes whole into 94-95 and leaves 98-99 blank, which the
        // reader joins back.
        g1.text(94, 95, year.size() > 2 ? year.substr(year.size() - 2) : year);
        if (year.size() > 2) g1.text(98, 99, year.substr(0, year.size() - 2));
        // G2 uses the plain layout, with no adjustment.
        return Lines{g1.finish(), lineOf(layouts::kG2, record)};
    });
}

bool VN3StandardRecord(Output& out, const Standard& standard) {
    return writeLine(out, "basExpVN3.VN3StandardRecord", layouts::kI1, standard);
}

}  // namespace sk
