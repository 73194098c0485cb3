#pragma once
// The athlete record: the ATHLETE row and the athlete's ATHINFO row as the athlete window edits
// them, with the checks saving makes (sex, team, names, the birth date an age-group team needs,
// sex changes, duplicate names and the merge they offer).
//
//   AthleteEditor editor(db);
//   editor.startNew();
//   editor.record.last = "O'Neil"; ...
//   switch (editor.save().status) { ... }

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/db/date.h"

namespace sk {

class Database;
template <typename Record>
struct RecordTable;

// Contact and medical details (ATHINFO). Members carry the stored field names: "P1" and "P2" are
// parent 1 and parent 2 of the primary address; a name ending in "2" (or "P2" after a parent's
// number) belongs to the secondary address.
struct AthleteContact {
    std::string mailTo, addr, secAddr, city, state, zip, cntry, email;
    std::string mailTo2, addr2, secAddr2, city2, state2, zip2, cntry2, email2;
    std::string dayP1, eveP1, faxP1, dayP2, faxP2, eveP2, cellP1, cellP2;
    std::string cellP1P2, eveP1P2, email1P2, cellP2P2, eveP2P2, email2P2;
    std::string cellAthlete, emailAthlete, middle;
    std::string primaryLast, primaryFirst1, primaryFirst2, secondaryLast, secondaryFirst1, secondaryFirst2;
    std::string doctorName, doctorPhone, emerContact, emerPhone, medCondition, medication;
    std::array<std::string, 8> cusValue;  // custom values; their captions are the options' CusPrompt1 to 8
    bool useMailTo = false, useBoth = false;
    std::optional<Date> regDate;
};

struct AthleteRecord {
    std::optional<std::int64_t> key;  // none for an athlete not yet stored
    std::string last, first, initial, preferred;
    std::string sex;  // "M" or "F"
    bool inactive = false;
    std::string idNo, reg2, reg3;
    std::int64_t competitorNo = 0;
    std::string currentYear, previousYear;
    std::int64_t team = 0;  // TEAM.Team; 0 when none is chosen
    std::string group, subGroup, schoolYear;
    std::optional<Date> birth, dateClubJoined, dateGroupJoined;
    AthleteContact contact;
};

// ATHLETE's columns and ATHINFO's, and the members that hold them (record_columns.h).
const RecordTable<AthleteRecord>& athleteRecordTable();
const RecordTable<AthleteContact>& athleteContactTable();

// What a new athlete starts with (the options' State, Citizen, DefCity and DefZIP).
struct AthleteDefaults {
    std::string state, country, city, zip;
};

enum class AthleteSaveStatus {
    Saved,    // both rows written
    Refused,  // a check failed (its message was shown) or the person went back to editing
    Merged,   // merged with an athlete of the same name, who is now the record being edited
};

// The part of the window that should get the focus after a refusal.
enum class AthleteField { None, LastName };

struct AthleteSaveResult {
    AthleteSaveStatus status = AthleteSaveStatus::Refused;
    AthleteField focus = AthleteField::None;
};

// An athlete with the same last name and an address on file.
struct Sibling {
    std::int64_t key = 0;
    std::string first, last, addr, city;
};

class AthleteEditor {
public:
    explicit AthleteEditor(Database& db) : db_(db) {}

    AthleteRecord record;

    void startNew(const AthleteDefaults& defaults);
    // A blank athlete with the defaults of the options record.
    void startNew();
    // Loads both rows; "Athlete not found" when the key has no ATHLETE row.
    bool open(std::int64_t athlete);
    // Opens the athlete with the next higher (or lower) key; false when there is none.
    bool openNeighbour(bool next);
    // Checks and writes both rows, in this order: sex, team, names, birth date for an age-group
    // team, sex change, duplicate name.
    AthleteSaveResult save();

    // Other athletes with the record's last name who have an address.
    std::vector<Sibling> FindSiblings() const;
    // Copies the sibling's mailing names, addresses, e-mails, parents' phones and parents' names
    // into the record (nothing is written until save).
    bool CopySiblingContacts(std::int64_t sibling);

private:
    bool checkRequired();
    bool checkSexChange();
    std::optional<AthleteSaveResult> resolveDuplicateName();
    bool write();
    Database& db_;
};

// A typed date before 1930 is refused ("Please use the drop-down calendar to enter dates before
// 1930."): two-digit years are ambiguous so far back.
bool acceptTypedDate(Date date);

// True when the team's type asks every athlete for a birth date (age-group teams, type "AGE").
bool teamRequiresBirthDate(std::string_view teamType);

// One line of the athlete list.
struct AthleteListRow {
    std::int64_t key = 0;
    std::string last, first, initial, sex, teamCode;
    std::optional<Date> birth;
};

// Every athlete, by last and first name.
std::vector<AthleteListRow> listAthletes(Database& db);

}  // namespace sk
