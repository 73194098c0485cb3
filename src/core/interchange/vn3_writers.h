#pragma once
// One writer per line type of an interchange file. Each builds its line (or lines) from a plain
// record, seals each with its checksum and writes it as the next record of `out`. A writer
// returns true, or false when writing failed and the error was reported under the writer's
// qualified name (for example "basExpVN3.VN3A1Record").
//
// Entries and results share the event and relay lines; their two forms differ in the columns
// the entries form fills (seed mark and its flags, division, bracket number) and those the
// results form fills (bracket text, points).

#include <string>
#include <string_view>

#include "core/db/date.h"
#include "core/interchange/vn3_output.h"
#include "core/interchange/vn3_records.h"

namespace sk {

// A header for a file this program writes now: its type code, the owner, "SK " with the
// program's version, and the current date and time.
vn3::Header VN3NewHeader(int fileType, std::string owner);

bool VN3A1Record(vn3::Output& out, const vn3::Header& header);

// B1 of a meet (End written as Start when empty), and the B1 of a best-marks file: the title and
// the date of the export.
bool VN3B1Record(vn3::Output& out, const vn3::Meet& meet);
bool VN3B1RecordBestTimes(vn3::Output& out, std::string_view title, Date exportDate);
bool VN3B2Record(vn3::Output& out, const vn3::Meet& meet);

bool VN3C1Record(vn3::Output& out, const vn3::Team& team);
bool VN3C2Record(vn3::Output& out, const vn3::Team& team);
bool VN3C3Record(vn3::Output& out, const vn3::Team& team);
// The name of a coach as C4 and C5 carry it: first name, a space, last name.
std::string VN3CoachName(const vn3::Coach& coach);
// C4 with the region and the first three coach names, then one C5 for each further four names.
bool VN3CoachesRecords(vn3::Output& out, const vn3::Team& team);
bool VN3C6Record(vn3::Output& out, const vn3::Team& team);
bool VN3C7Record(vn3::Output& out, const vn3::Team& team);
// C8 and C9 of one coach.
bool VN3CoachesRecordFull(vn3::Output& out, const vn3::Coach& coach);

// D1 to DI of one athlete; from D8 on a line is written only when it holds data.
bool VN3AthDetailRecords(vn3::Output& out, const vn3::Athlete& athlete);

bool VN3E1RecordEntries(vn3::Output& out, const vn3::IndividualEvent& entry);
bool VN3E1RecordResults(vn3::Output& out, const vn3::IndividualEvent& result);
// E2, the result of the E1 before it.
bool VN3E2RecordResults(vn3::Output& out, const vn3::IndividualEvent& result);
// E2P, heat, lane and exhibition flag of the E1 entry before it.
bool VN3E2RecordEntries(vn3::Output& out, const vn3::IndividualEvent& entry);

bool VN3F1RecordEntries(vn3::Output& out, const vn3::Relay& entry);
bool VN3F1RecordResults(vn3::Output& out, const vn3::Relay& result);
bool VN3F2RecordResults(vn3::Output& out, const vn3::Relay& result);
bool VN3F2RecordEntries(vn3::Output& out, const vn3::Relay& entry);
// F3 with the legs, eight to a line.
bool VN3F3Record(vn3::Output& out, const vn3::Relay& relay);

// G1 and G2 of one record of a records file.
bool VN3RecordRecords(vn3::Output& out, const vn3::TrackRecord& record);
// I1 of one standard of a standards file.
bool VN3StandardRecord(vn3::Output& out, const vn3::Standard& standard);

}  // namespace sk
