#pragma once
// Meet event files (".ev1") of the meet-management program: one meet and its events on one line,
// fields separated by ";", sealed by an integrity part after the last ";". The import adds the
// meet and its entry events (MTEVENTE) and nothing else.
//
// The line, fields counted from 0 (double quotes anywhere are dropped):
//
//   0 meet name           5 age-up date       10 most entries in all
//   1 location            6 age groups        11 individual entry charge
//   2 meet kind           7 most running      12 relay entry charge
//   3 start date            entries           13 number of events n
//   4 end date            8 most field        14... n events of 17 fields each
//                           entries
//                         9 "N": outdoor (anything else: indoor)
//
// One event: MTEV; MTEVX; Lo_Hi; Sex; I_R; Event; Distance; Event_YM; Session; Session_Ltr;
// Standard; BetterThan; Bracket; Division; Fee; Ev_Spec; AthsInRelay.
//
// Dates are "mm/dd/yyyy" (two-digit years count from 1950), read day first ("dd/mm/yyyy") when
// the system writes its dates day first. The integrity part is four check characters and one
// control character: with S the sum of the character codes of the line up to and including its
// last ";" and V = S / 6 (whole part) + 38, the check characters are the last digit of V and its
// first three digits; the control character is the line's fifth character.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

class Database;

inline constexpr int kMeetEventFields = 17;
inline constexpr int kMeetHeaderFields = 14;

// The integrity part a line needs: the text up to and including its last ";" followed by this is
// a sound line. Empty when the text has no ";".
std::string meetEventIntegrity(std::string_view line);
// True when the line carries its integrity part.
bool passesMeetEventIntegrity(std::string_view line);

struct MeetEventImport {
    bool dayFirst = false;  // the system writes dates day first
};

// Imports the meet event file: refuses (with its message, writing nothing) a file that fails the
// integrity test, has no valid start date, or names a start date a meet already has. Gives the new
// meet's key.
std::optional<std::int64_t> ImportMeetEventFile(Database& db, const std::filesystem::path& file,
                                                const MeetEventImport& how = {});

// The folder zips chosen for an import are unpacked into: "KRDLTemp" in the data folder.
std::filesystem::path importWorkFolder();

// Unpacks the meet event files of the zip (members "krmx*.ev1", any letter case) into the work
// folder and gives their paths, after telling where they are. Nothing when there is none or the
// zip cannot be read (told).
std::optional<std::vector<std::filesystem::path>> unpackMeetEventFiles(const std::filesystem::path& zip);

}  // namespace sk
