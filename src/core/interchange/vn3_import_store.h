#pragma once
// The rows an import finds or adds for the records of an interchange file, with the maps of one
// pass: the file's athlete numbers to athletes, team codes to teams, and meet events by meet and
// event identity. Each operation throws on a database failure (the pass reports it as an error
// in that record, under `procedure()`); a record the store does not take gives the reason, which
// the pass writes to the exception log with the record's lines.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "core/db/statement.h"
#include "core/interchange/vn3_import.h"
#include "core/interchange/vn3_records.h"

namespace sk::vn3 {

// Why a record was not imported; nothing when it was.
using NotImported = std::optional<std::string>;

// The identity of a meet event as a line gives it.
struct EventIdentity {
    std::string kind;  // "I" or "R"
    std::string sex;
    int distance = 0;
    int event = 0;
    int loHi = 0;
    std::string division;
    std::optional<BracketText> bracket;
    std::string evSpec;
    int mtev = 0;
    std::string mtevx;
    std::string unit;
    int athsInRelay = 0;
    int bracketNumber = 0;  // entries lines give the division's number instead of its bracket text
};

// One result as a line gives it.
struct ResultValues {
    std::string round;  // F_P
    Mark score = 0;
    std::string unit, timing, exhibition, wind;
    int special = 0, place = 0, points = 0;
};

// A relay team's letter as stored: the file's first letter in upper case, "A" when it has none.
std::string relayLetter(std::string_view text);

class ImportStore {
public:
    ImportStore(Database& db, const ImportOptions& options, ImportSummary& summary, std::string fileName,
                bool fromMeetProgram);

    // The qualified name of the operation running or last run, for the report of a failure.
    const std::string& procedure() const { return procedure_; }
    std::int64_t currentMeet() const { return meet_; }
    std::int64_t currentTeam() const { return team_; }

    // B1/B2: the meet found or added becomes the current one; a meet outside the from/thru dates is
    // skipped (told) and leaves no current meet.
    NotImported ProcessMeetRec(const Meet& meet);
    // C1 to C7: the team found or added becomes the current one.
    NotImported ProcessTeamRec(const Team& team);
    // C8/C9: a coach of the current team, found by name and updated, or added.
    NotImported ProcessCoachRec(const Coach& coach);
    // D1 to DI: the athlete found (GetCurrentAth) or added, with the details of ATHINFO. With
    // `mayAdd` false an athlete not in the database is not added (and has no number in the pass).
    NotImported ProcessAthleteRec(const Athlete& athlete, bool mayAdd = true);
    // E1 with E2/E3: an athlete's results in the current meet.
    NotImported ProcessVN3EventInfo(const IndividualEvent& line);
    // F1 with F2/F3: a relay team of the current team and its result.
    NotImported ProcessRelayRec(const Relay& relay);

    // The athlete of the file's number; nothing when the file has not given it.
    std::optional<std::int64_t> athleteOf(int fileNumber) const;
    // The team of a file's code, looked up in the file's teams, else the database.
    std::optional<std::int64_t> teamOf(const std::string& code);

    // GetCurrentAth: the athlete of that name (and initial), sex and team.
    std::optional<std::int64_t> GetCurrentAth(const std::string& last, const std::string& first,
                                              const std::string& initial, const std::string& sex, std::int64_t team);
    // The meet event (MTEVENT, or MTEVENTE for `entries`) of the identity in `meet`, added when
    // `add` is set and there is none.
    std::optional<std::int64_t> GetMeetEvent(std::int64_t meet, const EventIdentity& identity, bool entries,
                                             bool add);
    // The BRACKET number of a bracket text, a bracket added (" imported") when not exactly one fits.
    int bracketOf(const BracketText& bracket);
    // The bracket of an entries line: the file's division number when the database's bracket of
    // that number has the line's abbreviation, else the bracket of that abbreviation, else none.
    int bracketOfDivision(int number, const std::string& abbreviation);

    // The athletes that received results or relay legs, and the teams that received relay results,
    // whose ranks the import brings up to date at its end.
    const std::set<std::int64_t>& rankedAthletes() const { return rankedAthletes_; }
    const std::set<std::int64_t>& rankedTeams() const { return rankedTeams_; }
    // Whether the current meet was added by this import.
    bool meetIsNew() const { return meetsAdded_.contains(meet_); }
    // The relay team of the current meet for the event, team and letter, found or added.
    std::int64_t relayTeam(std::int64_t team, const Relay& relay, const std::string& sex, const std::string& letter);
    bool labelsCopied() const { return labelsCopied_; }

private:
    // The athlete of the file's number, its team, ...
    struct MeetEventRow {
        std::int64_t key = 0;
        int event = 0;
        int distance = 0;
        std::string evSpec, unit;
    };
    std::optional<MeetEventRow> meetEventRow(std::int64_t key);
    // A statement of the pass, prepared the first time and reset for each use after.
    Statement& prepared(std::optional<Statement>& slot, std::string_view sql);
    bool SaveResult(std::int64_t owner, const std::string& kind, const MeetEventRow& event, const ResultValues& result,
                    std::int64_t team);
    std::int64_t writeAthlete(const Athlete& athlete, std::optional<std::int64_t> found, std::int64_t team);
    void ProcessVN3AthInfo(std::int64_t key, const Athlete& athlete, bool isNew);
    void addCodeWhenMissing(const std::string& code, int type, const std::string& description);
    void copyCustomLabels(const Athlete& athlete);
    std::string ageGrouping(std::int64_t meet);
    std::int64_t addTeam(const Team& team, const std::string& code);

    Database& db_;
    const ImportOptions& options_;
    ImportSummary& summary_;
    std::string fileName_;
    bool fromMeetProgram_;
    std::string procedure_;
    std::int64_t meet_ = 0;
    std::int64_t team_ = 0;
    int unnamedMeets_ = 0;
    bool firstAthlete_ = true;
    bool labelsCopied_ = false;
    std::map<int, std::int64_t> athletes_;
    std::map<std::string, std::int64_t, std::less<>> teams_;
    std::map<std::tuple<std::int64_t, bool, std::string, std::string, int, int, int, std::string, int>, std::int64_t>
        meetEvents_;
    std::map<std::int64_t, std::string> groupings_;
    std::set<std::pair<std::string, int>> codes_;
    std::set<std::int64_t> rankedAthletes_;
    std::set<std::int64_t> rankedTeams_;
    std::set<std::int64_t> meetsWithResults_;
    std::set<std::int64_t> meetsAdded_;
    std::map<std::int64_t, MeetEventRow> eventRows_;
    // The meet events this import added, and the results it stored in them: a result of such an
    // event is found here without a look-up in the database.
    std::set<std::int64_t> newEvents_;
    std::map<std::tuple<std::int64_t, std::string, std::int64_t, std::string>, std::int64_t> storedInNewEvents_;
    std::optional<Statement> findResult_, insertResult_, athletesByName_, insertAthlete_, athInfo_;
};

}  // namespace sk::vn3
