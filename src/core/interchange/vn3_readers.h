#pragma once
// One reader per record of an interchange file. Each takes one line as it stands in the file
// (Windows-1252) and fills the fields that line carries into an in-memory record: texts trimmed
// and converted to UTF-8, parts of one value joined (main part first), marks signed by their
// event, codes and dates decoded. The first line of a record (B1, C1, C8, D1, E1, F1, G1) starts
// from an empty record; the lines after it add to it. A reader given a line of a type it does not
// handle leaves the record alone and returns false.

#include <string_view>

#include "core/interchange/vn3_records.h"

namespace sk {

bool LoadVN3A1Rec(std::string_view line, vn3::Header& header);

bool LoadVN3B1Rec(std::string_view line, vn3::Meet& meet);
bool LoadVN3B2Rec(std::string_view line, vn3::Meet& meet);

bool LoadVN3C1Rec(std::string_view line, vn3::Team& team);
bool LoadVN3C2Rec(std::string_view line, vn3::Team& team);
bool LoadVN3C3Rec(std::string_view line, vn3::Team& team);
bool LoadVN3C4Rec(std::string_view line, vn3::Team& team);
bool LoadVN3C5Rec(std::string_view line, vn3::Team& team);
bool LoadVN3C6Rec(std::string_view line, vn3::Team& team);
bool LoadVN3C7Rec(std::string_view line, vn3::Team& team);

// C8 and C9.
bool LoadVN3CoachesRec(std::string_view line, vn3::Coach& coach);
// D1 to DI.
bool LoadVN3AthleteRec(std::string_view line, vn3::Athlete& athlete);
// E1, E2, E2P and E3.
bool LoadVN3EventRec(std::string_view line, vn3::IndividualEvent& event);
// F1, F2, F2P and F3.
bool LoadVN3RelayRec(std::string_view line, vn3::Relay& relay);
// G1 and G2.
bool LoadVN3RecordRec(std::string_view line, vn3::TrackRecord& record);
// I1.
bool LoadVN3StandardRec(std::string_view line, vn3::Standard& standard);

}  // namespace sk
