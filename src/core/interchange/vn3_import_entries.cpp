// The entries import: the entries of one meet from the meet program's entries file (or our own).

#include <map>
#include <set>

#include "core/app/options.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/statement.h"
#include "core/domain/event_codes.h"
#include "core/domain/relay_legs.h"
#include "core/i18n/local_string.h"
#include "core/interchange/vn3_import.h"
#include "core/interchange/vn3_import_pass.h"
#include "core/interchange/vn3_import_records.h"
#include "core/interchange/vn3_import_store.h"
#include "core/interchange/vn3_line.h"
#include "core/interchange/vn3_readers.h"
#include "core/reports/report_case.h"
#include "core/reports/scratch_table.h"
#include "core/schema/fitted_text.h"
#include "core/util/text.h"

namespace sk {
namespace fs = std::filesystem;

namespace {

using namespace vn3;

// Why an entry went to the exception table: a letter of RPTENTIMP.REASON.
constexpr const char* kNoAthlete = "A";   // the athlete is not in the database (not added)
// An entry whose identity finds no event in the current meet.
constexpr const char* kNoEvent = "E";     // the meet has no event of the entry's identity
// A relay entry refused because its meet event already held relay entries when the meet record was
// read.
constexpr const char* kRelayMerge = "R";  // the relay event already holds entries

// For example, the distance text followed by the event name, as listed in the refused-relays
// message.
std::string eventText(int event, int distance, const std::string& unit) {
    return FormatEventDistance(distance, event, unit) + " " + eventName(event);
}

// Handles each record of an entries file in file order. An entry line uses the meet and team the
// store took last, so a meet record must come before its entries. Each event or relay line becomes
// an ENTRY row, or a row of the exception table with nullopt returned, so refused entries are
// counted there and not as lines not imported.
class EntriesHandler final : public RecordHandler {
public:
    EntriesHandler(Database& db, ImportStore& store, const ImportOptions& options, ImportSummary& summary,
                   reports::ScratchTable& exceptions)
        : db_(db), store_(store), options_(options), summary_(summary), exceptions_(exceptions) {}

    NotImported handle(const std::vector<std::string>& lines, const FileRecord& record) override {
        switch (record.kind) {
        case RecordKind::Header: return std::nullopt;
        case RecordKind::Meet: {
            auto why = store_.ProcessMeetRec(read<Meet>(lines, record, LoadVN3MeetRec));
            if (!why) {
                // Taken only when the meet record stores: the relay events already holding relay
                // entries, and whether events may be added, which happens only for a new meet or
                // one without any MTEVENTE row. If the meet record fails, both keep the values of
                // the previous meet.
                relayEventsHeld_ = relayEventsWithEntries(store_.currentMeet());
                addEvents_ = store_.meetIsNew() || !db_.scalarInt("SELECT MTEVENT FROM MTEVENTE WHERE MEET = ? LIMIT 1",
                                                                  store_.currentMeet());
            }
            return why;
        }
        case RecordKind::Team: return store_.ProcessTeamRec(read<Team>(lines, record, LoadVN3TeamRec));
        case RecordKind::Coach: return store_.ProcessCoachRec(read<Coach>(lines, record, LoadVN3CoachesRec));
        case RecordKind::Athlete: {
            const auto athlete = read<Athlete>(lines, record, LoadVN3AthleteRec);
            // Kept by number whether or not the store adds the athlete, so an exception row can
            // still name them; missing athletes are added only with addNewAthletes.
            athletes_[athlete.AthleteNo] = athlete;
            return store_.ProcessAthleteRec(athlete, options_.addNewAthletes);
        }
        case RecordKind::Event: return entry(read<IndividualEvent>(lines, record, LoadVN3EventRec));
        case RecordKind::Relay: return relay(read<Relay>(lines, record, LoadVN3RelayRec));
        case RecordKind::Other: break;
        }
        return GetLocalString(15838, "This kind of line is not imported.");
    }

    // While SaveEntry runs its own name is reported; at any other time the store's procedure is.
    const std::string& procedure() const override { return procedure_.empty() ? store_.procedure() : procedure_; }

    // The relay events whose entries were refused, by name.
    const std::set<std::string>& refusedRelayEvents() const { return refusedRelays_; }

private:
    // Any entry whose I_R is "R" in either case puts its meet event in the set.
    std::set<std::int64_t> relayEventsWithEntries(std::int64_t meet) {
        std::set<std::int64_t> events;
        auto st = db_.query("SELECT DISTINCT MtEvent FROM ENTRY WHERE Meet = ? AND UPPER(I_R) = 'R'", meet);
        while (st.step()) events.insert(st.int64(0));
        return events;
    }

    // GetMeetEntryEvent: the entry event of the identity in the current meet; a meet without entry
    // events (added by this import, or by a results import) takes the file's events.
    std::optional<std::int64_t> GetMeetEntryEvent(const EventIdentity& identity) {
        // The lookup is in the meet stored last; addEvents_ comes from that meet's record.
        return store_.GetMeetEvent(store_.currentMeet(), identity, true, addEvents_);
    }

    // A row of RPTENTIMP: the entry's team and athlete, its identity in the file, and the meet
    // event of the same number in the database when there is one.
    void exception(const char* reason, const EventIdentity& identity, int athleteNo) {
        // Each exception row adds the entry's team, identity and athlete to the table, so the
        // exception report can show them.
        exceptions_.set("REASON", reason);
        exceptions_.set("TEAMCODE", teamCode_(store_.currentTeam()));
        exceptions_.set("MtEv", identity.mtev).set("MtEvX", identity.mtevx);
        exceptions_.set("ImpSEX", identity.sex)
            .set("ImpDIST", FormatEventDistance(identity.distance, identity.event, identity.unit))
            .set("ImpEVENT", eventName(identity.event))
            .set("ImpLO_HI", identity.loHi)
            .set("ImpDIV", identity.division);
        // The database's event with the same MTEV number, the lowest MTEVENT if several; with
        // none, the Curr columns stay unset.
        auto current = db_.query("SELECT SEX, DISTANCE, EVENT, LO_HI, DIVISION, EVENT_YM FROM MTEVENTE WHERE MEET = ? "
                                 "AND MTEV = ? ORDER BY MTEVENT LIMIT 1",
                                 store_.currentMeet(), identity.mtev);
        if (current.step())
            exceptions_.set("CurrSEX", current.text(0))
                .set("CurrDIST", FormatEventDistance(current.integer(1), current.integer(2), current.text(5)))
                .set("CurrEVENT", eventName(current.integer(2)))
                .set("CurrLO_HI", current.integer(3))
                .set("CurrDIV", current.text(4));
        // The statement is reset once read, before the athlete lookup and add.
        current.reset();
        if (const auto found = athletes_.find(athleteNo); found != athletes_.end()) {
            const Athlete& a = found->second;
            exceptions_.set("LN", a.Last).set("FN", a.First).set("MI", a.Initial).set("SEX", a.Sex);
            exceptions_.set("ID_NO", a.id_no).set("AGE", a.Age > 0 ? std::to_string(a.Age) : std::string());
            if (a.Birth) exceptions_.set("BIRTH", toIsoText(*a.Birth));
        }
        exceptions_.add();
        // Every exception row counts as one refused entry in the summary.
        ++summary_.entriesRefused;
    }

    std::string teamCode_(std::int64_t team) {
        auto st = db_.query("SELECT TCode FROM TEAM WHERE Team = ?", team);
        // An empty code when no TEAM row matches, for example before any team record was stored.
        return st.step() ? st.text(0) : std::string();
    }

    // SaveEntry: one ENTRY row per meet, athlete (or relay), meet event and kind; an entry already
    // there takes the file's seed, heat and lane.
    void SaveEntry(std::int64_t owner, const std::string& kind, std::int64_t event, std::int64_t team, Mark score,
                   const std::string& misc, const std::string& unit, const std::string& timing, const std::string& ex,
                   int heat, int lane) {
        // Set for the length of the write, so procedure() names SaveEntry.
        procedure_ = "basImpCL.SaveEntry";
        const auto fit = [](std::string_view field, const std::string& text) {
            // Text is cut to the column's width and then upper-cased.
            return upperCased(schema::fittedText("ENTRY", field, text));
        };
        // Heats and lanes outside 0 to 255 are stored as 0; heat 300 or lane -1 both become 0.
        const int byteHeat = heat >= 0 && heat <= 255 ? heat : 0, byteLane = lane >= 0 && lane <= 255 ? lane : 0;
        // The conflict key (Athlete, Meet, MtEvent, I_R) turns a repeated entry into an update of
        // its team, score, texts, heat and lane instead of a second row.
        db_.exec("INSERT INTO ENTRY (Meet, Athlete, MtEvent, Team, I_R, Score, Misc, English, Timing, Ex, HEAT, LANE) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(Athlete, Meet, MtEvent, I_R) DO UPDATE SET "
                 "Team = excluded.Team, Score = excluded.Score, Misc = excluded.Misc, English = excluded.English, "
                 "Timing = excluded.Timing, Ex = excluded.Ex, HEAT = excluded.HEAT, LANE = excluded.LANE",
                 store_.currentMeet(), owner, event, team, kind, score, fit("Misc", misc), fit("English", unit),
                 fit("Timing", timing), fit("Ex", ex), byteHeat, byteLane);
        // Cleared once the row is written, so later errors name the store's procedure again.
        procedure_.clear();
    }

    NotImported entry(const IndividualEvent& line) {
        // Without a current meet, because the meet record failed or none came yet, the line itself
        // is not imported and no exception row is added.
        if (store_.currentMeet() == 0) return GetLocalString(15867, "The entry's meet was not imported.");
        // Individual entries are of kind "I" and have 0 athletes in relay.
        const EventIdentity identity{"I",          eventSexFromFile(line.EventSex), line.DISTANCE, line.EVENT,
                                     line.LO_HI,   line.Division,                   line.Bracket,  line.Ev_Spec,
                                     line.MTEV,    line.MTEVX,                      line.Mark_YD,  0,
                                     line.BRACKET};
        // An athlete the store does not hold, such as one left out when addNewAthletes is off,
        // gives an "A" row.
        const auto athlete = store_.athleteOf(line.AthleteNo);
        if (!athlete) {
            exception(kNoAthlete, identity, line.AthleteNo);
            return std::nullopt;
        }
        // A missing event gives an "E" row; only then can the entry be written.
        const auto event = GetMeetEntryEvent(identity);
        if (!event) {
            exception(kNoEvent, identity, line.AthleteNo);
            return std::nullopt;
        }
        SaveEntry(*athlete, "I", *event, store_.currentTeam(), line.SCORE, line.Misc, line.Mark_YD, line.Timing,
                  line.Ex, line.Heat, line.Lane);
        ++summary_.entries;
        noteMeet();
        return std::nullopt;
    }

    NotImported relay(const Relay& line) {
        if (store_.currentMeet() == 0) return GetLocalString(15867, "The entry's meet was not imported.");
        // The relay's team is found by the line's team code among the teams the store took from
        // the file.
        const auto team = store_.teamOf(line.TCode);
        if (!team) return GetLocalString(15835, "The relay's team is not in the file.");
        const EventIdentity identity{"R",        eventSexFromFile(line.EventSex), line.DISTANCE, line.EVENT,
                                     line.LO_HI, line.Division,                   line.Bracket,  line.Ev_Spec,
                                     line.MTEV,  line.MTEVX,                      line.Mark_YD,  line.AthsInRelay,
                                     line.BRACKET};
        const auto event = GetMeetEntryEvent(identity);
        if (!event) {
            exception(kNoEvent, identity, 0);
            return std::nullopt;
        }
        // A relay event that held relay entries before this import refuses every relay of the file
        // for it; each event name is listed once for the message. Relays added by this import do
        // not count, since the set is taken only at the meet record.
        if (relayEventsHeld_.contains(*event)) {
            refusedRelays_.insert(eventText(line.EVENT, line.DISTANCE, line.Mark_YD));
            exception(kRelayMerge, identity, 0);
            return std::nullopt;
        }
        const std::string letter = relayLetter(line.Letter);
        // The relay's key is the owner of its ENTRY row, just as an athlete's is for an individual
        // entry.
        const std::int64_t relayKey = store_.relayTeam(*team, line, identity.sex, letter);
        SaveEntry(relayKey, "R", *event, *team, line.SCORE, line.Misc, line.Mark_YD, line.Timing, line.Ex, line.Heat,
                  line.Lane);
        // The runners of the legs, each with its runner's entry in the relay's event.
        for (const RelayLeg& leg : line.legs) {
            const auto runner = store_.athleteOf(leg.AthleteNo);
            // Legs whose runner the store does not hold, or whose number is outside 1 to
            // kRelayLegCount, are skipped.
            if (!runner || leg.leg < 1 || leg.leg > kRelayLegCount) continue;
            db_.exec("UPDATE RELAY SET " + relayLegField(leg.leg) + " = ? WHERE RELAY = ?", *runner, relayKey);
            // Each runner gets an entry of kind "E" with score 0 and the relay letter in Misc; OR
            // IGNORE keeps an entry the runner already has.
            db_.exec("INSERT OR IGNORE INTO ENTRY (Meet, Athlete, MtEvent, Team, I_R, Score, Misc) "
                     "VALUES (?, ?, ?, ?, 'E', 0, ?)",
                     store_.currentMeet(), *runner, *event, *team, letter);
        }
        ++summary_.relayEntries;
        noteMeet();
        return std::nullopt;
    }

    void noteMeet() {
        // Only the last meet is compared, so meets 5, 7, 5 in turn give [5, 7, 5].
        if (summary_.meets.empty() || summary_.meets.back() != store_.currentMeet())
            summary_.meets.push_back(store_.currentMeet());
    }

    Database& db_;
    ImportStore& store_;
    const ImportOptions& options_;
    ImportSummary& summary_;
    reports::ScratchTable& exceptions_;
    std::string procedure_;
    std::map<int, Athlete> athletes_;
    std::set<std::int64_t> relayEventsHeld_;
    bool addEvents_ = false;
    std::set<std::string> refusedRelays_;
};

// The teams of the file whose codes the database does not hold.
bool fileHasNewTeam(Database& db, const CheckedFile& file) {
    for (const std::string& line : file.lines) {
        // Only C1 lines are team lines.
        if (lineType(line) != "C1") continue;
        Team team;
        LoadVN3C1Rec(line, team);
        // The code is fitted and upper-cased the same way a stored code is, so the lookup compares
        // like with like; an empty code is skipped.
        const std::string code = upperCased(schema::fittedText("TEAM", "TCode", team.TCode));
        if (!code.empty() && !db.scalarInt("SELECT Team FROM TEAM WHERE TCode = ?", code)) return true;
    }
    return false;
}

}  // namespace

ImportSummary VN3ImportEntries(Database& db, const CheckedFile& file, const fs::path& path,
                               const ImportOptions& options) {
    ImportSummary summary;
    // The question comes only when a team is new; answering no returns an empty summary and
    // imports nothing.
    if (fileHasNewTeam(db, file) &&
        !askYesNo(GetLocalString(15868, "This file contains a Team that is not in your database.") + "\r\n" +
                  GetLocalString(15869, "Importing this file will add that team and the associated athletes") +
                  "\r\n" +
                  GetLocalString(15870, "to your database.  Are you sure you want to continue with this Import?")))
        return summary;
    // RPTENTIMP in the report database is emptied for each import, so the exception report shows
    // only this import's refusals.
    reports::ScratchTable exceptions(session().reportDb(), "RPTENTIMP", reports::ReportCase::fromOptions(sk::options()));
    exceptions.clear();
    ImportStore store(db, options, summary, path.filename().string(), file.creator == "FM");
    EntriesHandler handler(db, store, options, summary, exceptions);
    const PassOutcome outcome = runImportPass(db, file.lines, path, handler, summary);
    // The set lists each refused relay event once, in name order.
    if (!handler.refusedRelayEvents().empty()) {
        std::string events;
        for (const std::string& event : handler.refusedRelayEvents()) events += "\r\n" + event;
        showMessage(GetLocalString(15871, "STRIDEKEEPER does not support merging of Relay entries because of") +
                    "\r\n" + GetLocalString(15872, "conflicts between multiple relays with the same letter.") + "\r\n" +
                    GetLocalString(15873, "The following Relay Events already have Entries and will not be imported.") +
                    events);
    }
    // The status needs a complete pass, but the counts are shown in every case.
    if (outcome == PassOutcome::Complete) ui().status(GetLocalString(15839, " Import Successful "));
    showMessage(std::to_string(summary.entries) + GetLocalString(15874, " Individual Entries imported.") + "\r\n" +
                    std::to_string(summary.relayEntries) + GetLocalString(15875, " Relay Entries imported.") + "\r\n" +
                    std::to_string(summary.entriesRefused) + GetLocalString(15876, " Entries not Imported."),
                {}, Icon::Information);
    // The question is asked only when entries were refused; the answer goes to viewExceptions.
    if (summary.entriesRefused > 0)
        summary.viewExceptions = askYesNo(GetLocalString(15877, "Do you want to view the exception report?"));
    // Unlike the results import, MTEVENTE and ENTRY are the tables announced as changed.
    announceImport({"MEET", "TEAM", "COACHES", "ATHLETE", "ATHINFO", "CODE", "BRACKET", "MTEVENTE", "ENTRY", "RELAY"});
    return summary;
}

}  // namespace sk
