#pragma once
// The team record: one TEAM row as the team window edits it. The team code names the team in
// every interchange file and report, so saving refuses a code another team has and offers to
// merge the two teams instead.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sk {

class Database;
template <typename Record>
struct RecordTable;

struct TeamRecord {
    std::optional<std::int64_t> key;  // none for a team not yet stored
    std::string code;                 // TCode, required and unique
    std::string name;                 // TName, required
    std::string shortName, altAbbr;
    std::string mailTo;  // the mailing name, line breaks included
    std::string address, city, state, country, zip;
    std::string mailType;
    std::string dayPhone, eveningPhone, fax;
    std::string email;
    int registration = 0;      // TEAM_REG, from the team registration list
    std::string type = "SCH";  // "AGE" age-group club, "SCH" school
    std::string region;        // a region code
    std::string contact;
};

// TEAM's columns and the members that hold them (record_columns.h).
const RecordTable<TeamRecord>& teamRecordTable();

// What a new team starts with: the options' State, Citizen and AgeGrouping.
struct TeamDefaults {
    std::string state, country, ageGrouping;
};

// The team type a new team starts with: "AGE" where the club groups by age ("A"), else "SCH".
std::string defaultTeamType(std::string_view ageGrouping);

enum class TeamSaveStatus {
    Saved,
    Refused,  // a check failed, or the person chose not to merge with the team of the same code
    Merged,   // the team had another team's code and was merged into it; that team is now edited
};

class TeamEditor {
public:
    explicit TeamEditor(Database& db) : db_(db) {}

    TeamRecord record;

    // A blank team with the defaults' state and country, and the type that goes with their age
    // grouping.
    void startNew(const TeamDefaults& defaults);
    // The same with the defaults of the options record.
    void startNew();
    // Loads the team; "Error trying to find team record." when the key has no row.
    bool open(std::int64_t team);
    TeamSaveStatus save();

private:
    Database& db_;
};

// The key of the first team with this code (compared without regard to case).
std::optional<std::int64_t> findTeamByCode(Database& db, std::string_view code);
// The same for a team a person names by its code: "You must select a team." when there is none.
std::optional<std::int64_t> chooseTeamByCode(Database& db, std::string_view code);

// One entry of the team registration list.
struct TeamRegistration {
    int key = 0;  // TMREG.TEAM_REG
    std::string name;
};
// The registration types that have a name, by number.
std::vector<TeamRegistration> listTeamRegistrations(Database& db);

}  // namespace sk
