#pragma once
// The meet record: one MEET row as the meet window edits it, with the checks saving makes.
//
//   MeetEditor editor(db);
//   editor.startNew();
//   editor.record.name = "County Championships";
//   editor.record.start = Date{...};
//   if (editor.save()) ...   // refused: the message was shown and nothing was written

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/date.h"

namespace sk {

class Database;
template <typename Record>
struct RecordTable;

// MEET.MEET_KIND holds the first letter of the kind's code: "T" (T&F), "C" (CC), "R" (RR).
enum class MeetKind { TrackAndField, CrossCountry, RoadRace };

// "T&F", "CC", "RR": the codes the meet window lists and the command line takes.
std::string meetKindCode(MeetKind kind);
std::optional<MeetKind> meetKindFromCode(std::string_view code);
// "Track and Field", "Cross Country", "Road Race".
std::string meetKindName(MeetKind kind);

struct MeetRecord {
    std::optional<std::int64_t> key;  // none for a meet not yet stored
    MeetKind kind = MeetKind::TrackAndField;
    std::string meetType;  // a meet-type code, empty when none
    std::string name;
    std::string location;
    std::string remarks;
    int maxRunningEntries = 0;
    int maxFieldEntries = 0;
    int maxCombinedEntries = 0;
    double individualFee = 0;
    double relayFee = 0;
    double athleteSurcharge = 0;
    double teamSurcharge = 0;
    int teamPlace = 0;   // the team's finishing place
    int teamsIn = 0;     // the number of teams in the meet
    int menPlace = 0;
    int womenPlace = 0;
    std::string ageGrouping = "A";  // "A" age groups, "D" age divisions, "O" open
    bool enforceQualifying = false;
    bool indoor = false;
    std::optional<Date> start, end, deadline, ageUp;
    bool useSince = false;  // entry marks count only from `since`
    std::optional<Date> since;
    // The best marks offered as seeds come only from meets since `since` (when used) and of this
    // meet's type (when it has one).
    bool restrictSeeds = false;
};

// MEET's columns and the members that hold them (record_columns.h).
const RecordTable<MeetRecord>& meetRecordTable();

class MeetEditor {
public:
    explicit MeetEditor(Database& db) : db_(db) {}

    MeetRecord record;

    // A blank meet; its age grouping is the team's default when that is set.
    void startNew(std::string_view defaultAgeGrouping);
    // The same with the options' AgeGrouping as the default.
    void startNew();
    // Loads the meet; "Error trying to find Meet record." when the key has no row.
    bool open(std::int64_t meet);
    // Checks the record and writes it (a new meet gets its key). A refused check shows its message
    // and writes nothing.
    bool save();

private:
    bool check();
    Database& db_;
};

// Sets one fee on every individual (or every relay) entry-side event of the meet after asking
// "Update all Individual Event Fees to: ...". Returns the number of events changed, nothing when
// the person said No or the update failed.
std::optional<std::int64_t> UpdateEventFees(Database& db, std::int64_t meet, bool relay, double fee);

// One line of the meet list.
struct MeetListRow {
    std::int64_t key = 0;
    std::string name;
    std::optional<Date> start, end;
    MeetKind kind = MeetKind::TrackAndField;
    bool indoor = false;
};

// Every meet, newest first.
std::vector<MeetListRow> listMeets(Database& db);

}  // namespace sk
