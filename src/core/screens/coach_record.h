#pragma once
// Coaches: each team's list of coaches, with one primary head coach per designation (for women
// and men, for the men, for the women).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sk {

class Database;
template <typename Record>
struct RecordTable;

struct CoachRecord {
    std::optional<std::int64_t> key;  // none for a coach not yet stored
    std::int64_t team = 0;            // the team the coach belongs to
    std::string lastName;             // required
    std::string firstName, phone, cell, email, title;
    std::string cert1, cert2, cert3, cert4;  // certification numbers
    bool exportFlag = true;                  // written to interchange files
    bool primaryMale = false, primaryFemale = false;  // primary head coach for the men / the women
    bool maleOnly = false, femaleOnly = false;        // whom the coach coaches
};

// COACHES' columns and the members that hold them (record_columns.h).
const RecordTable<CoachRecord>& coachRecordTable();

// The "Primary For" column: "Women and Men", "Men Only", "Women Only", or empty.
std::string primaryForText(const CoachRecord& coach);
// The "Coach For" column: "Men Only", "Women Only", or "Women and Men".
std::string coachForText(const CoachRecord& coach);

class CoachEditor {
public:
    explicit CoachEditor(Database& db) : db_(db) {}

    CoachRecord record;

    // A blank coach of the team.
    void startNew(std::int64_t team);
    // Loads the coach; "Error trying to find coach record." when the key has no row.
    bool open(std::int64_t coach);
    // Checks the last name and the primary head coach designation, then writes the row.
    bool save();

private:
    Database& db_;
};

// The team's coaches by last and first name.
std::vector<CoachRecord> ListCoaches(Database& db, std::int64_t team);

// Asks "Warning: This action will remove the selected Coach. ..." and deletes the coach on Yes.
bool RemoveCoach(Database& db, std::int64_t coach);

}  // namespace sk
