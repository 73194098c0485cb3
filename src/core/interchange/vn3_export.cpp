#include "core/interchange/vn3_export.h"

#include <map>

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/options.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/query_builder.h"
#include "core/db/statement.h"
#include "core/domain/best_marks.h"
#include "core/i18n/local_string.h"
#include "core/interchange/export_file_names.h"
#include "core/interchange/export_records.h"
#include "core/interchange/vn3_file_types.h"
#include "core/interchange/vn3_output.h"
#include "core/interchange/vn3_writers.h"
#include "core/interchange/zip_export.h"
#include "core/util/text.h"
#include "core/util/trim.h"

namespace sk {
namespace fs = std::filesystem;

namespace {

constexpr int kEntriesFile = 2;
constexpr int kRosterFile = 3;
constexpr int kResultsFile = 11;
constexpr const char* kPlainFileName = "HFILE001.TCL";

// One interchange file written in one pass. The lines go to a hidden file beside it that takes
// the file's name only once the pass is complete, so an earlier export's file is never left
// half overwritten; an unfinished pass leaves nothing.
class ExportPass {
public:
    ExportPass(Database& db, const fs::path& folder, const std::string& fileName)
        : db_(db), file_(folder / fileName), staged_(folder / ("." + fileName + ".partial")), out_(staged_) {}
    ~ExportPass() {
        std::error_code ec;
        if (!finished_) fs::remove(staged_, ec);
    }
    ExportPass(const ExportPass&) = delete;
    ExportPass& operator=(const ExportPass&) = delete;

    vn3::Output& out() { return out_; }
    const fs::path& file() const { return file_; }

    bool header(int fileType) {
        if (VN3A1Record(out_, VN3NewHeader(fileType, std::string(trimmed(options().line1))))) return true;
        showMessage(GetLocalString(14042, "A1record error"));
        return false;
    }

    // The team's C lines: always C1 to C3 and the coach names; the roster adds C6 and the contact;
    // entries and rosters add each coach's C8 and C9.
    bool team(std::int64_t key, bool roster, bool coaches) {
        const vn3::Team team = vn3::teamRecord(db_, key);
        if (teamCode_.empty()) teamCode_ = trimmed(team.TCode);
        bool ok = VN3C1Record(out_, team) && VN3C2Record(out_, team) && VN3C3Record(out_, team) &&
                  VN3CoachesRecords(out_, team);
        if (ok && roster) ok = VN3C6Record(out_, team) && (trimmed(team.Contact).empty() || VN3C7Record(out_, team));
        if (ok && coaches)
            for (const vn3::Coach& coach : vn3::teamCoaches(db_, key))
                if (!(ok = VN3CoachesRecordFull(out_, coach))) break;
        return ok;
    }

    // The athlete's D lines the first time the athlete appears in the file; the athlete's number.
    std::optional<int> athlete(std::int64_t key) {
        if (numbers_.has(key)) return numbers_.numberOf(key);
        const int number = numbers_.numberOf(key);
        const auto record = vn3::athleteRecord(db_, key, number);
        if (record && !VN3AthDetailRecords(out_, *record)) return std::nullopt;
        return number;
    }

    // An event line of the athlete (sex, number, name), after the athlete's D lines.
    std::optional<vn3::IndividualEvent> eventLine(std::int64_t key) {
        const auto number = athlete(key);
        if (!number) return std::nullopt;
        vn3::IndividualEvent line;
        auto person = db_.query("SELECT Sex, Last FROM ATHLETE WHERE Athlete = ?", key);
        if (person.step()) {
            line.AthleteSex = person.text(0);
            line.Last = person.text(1);
        }
        line.AthleteNo = *number;
        return line;
    }

    // The D lines of every runner of the relays not yet in the file.
    bool runners(const std::vector<std::int64_t>& relays) {
        for (const std::int64_t relay : relays)
            for (const std::int64_t runner : vn3::relayRunners(db_, relay))
                if (runner > 0 && !athlete(runner)) return false;
        return true;
    }

    std::optional<vn3::Relay> relay(std::int64_t key) {
        return vn3::relayRecord(db_, key, [this](std::int64_t runner) { return numbers_.numberOf(runner); });
    }

    // Closes the file and gives it its name.
    bool finish() {
        out_.close();
        fs::rename(staged_, file_);
        finished_ = true;
        return true;
    }

    // The zip beside the file: "<first team's code>-<kind>NNN.ZIP", packed whole or not at all.
    std::optional<fs::path> zip(const fs::path& folder, std::string_view kind) {
        const std::string prefix = (teamCode_.empty() ? std::string("SK") : teamCode_) + "-" + std::string(kind);
        const std::string name = GetFileName(folder.string(), prefix, ".ZIP", false);
        if (name.empty() || !ZipExportFiles(name, {file_})) return std::nullopt;
        return fs::path(name);
    }

private:
    Database& db_;
    fs::path file_;
    fs::path staged_;
    vn3::Output out_;
    vn3::AthleteNumbers numbers_;
    std::string teamCode_;
    bool finished_ = false;
};

// Lets the person follow a long export and stop it; false when asked to stop.
bool keepGoing(long long done) {
    return done % 500 != 0 || ui().progress(GetLocalString(14043, "Exporting..."), done, 0);
}

vn3::MeetEventColumns meetEventColumns(const Statement& st) {
    const auto at = [&](std::string_view name) { return st.column(name); };
    vn3::MeetEventColumns event;
    event.MTEV = st.integer(at("MTEV"));
    event.MTEVX = st.text(at("MTEVX"));
    event.LO_HI = st.integer(at("LO_HI"));
    event.DISTANCE = st.integer(at("EV_DISTANCE"));
    event.EVENT = st.integer(at("EV_EVENT"));
    event.SEX = st.text(at("EV_SEX"));
    event.DIVISION = st.text(at("DIVISION"));
    event.BRACKET = st.integer(at("BRACKET"));
    event.EV_SPEC = st.text(at("EV_EV_SPEC"));
    event.EVENT_YM = st.text(at("EVENT_YM"));
    event.AthsInRelay = st.integer(at("AthsInRelay"));
    return event;
}

// --- entries --------------------------------------------------------------------------------

struct EntryRow {
    std::int64_t team = 0;
    std::string kind;
    std::int64_t athlete = 0;  // the relay for a relay team's entry
    Mark score = 0;
    std::string ex, misc, english, timing;
    int heat = 0, lane = 0;
    vn3::MeetEventColumns event;
};

std::vector<EntryRow> entryRows(Database& db, std::int64_t meet) {
    auto st = db.query(
        "SELECT E.Team, UPPER(E.I_R) AS KIND, E.Athlete, E.Score, E.Ex, E.Misc, E.English, E.Timing, E.HEAT, "
        "E.LANE, V.MTEV, V.MTEVX, V.LO_HI, V.DISTANCE AS EV_DISTANCE, V.EVENT AS EV_EVENT, V.SEX AS EV_SEX, "
        "V.DIVISION, V.BRACKET, V.EV_SPEC AS EV_EV_SPEC, V.EVENT_YM, V.AthsInRelay "
        "FROM ENTRY E JOIN TEAM T ON T.Team = E.Team JOIN MTEVENTE V ON V.MTEVENT = E.MtEvent "
        "JOIN MEET M ON M.MEET = E.Meet WHERE E.Entry > 0 AND E.Meet = ? "
        "ORDER BY E.Team, E.I_R, E.Athlete, V.MTEV, V.MTEVX, V.EVENT, V.DISTANCE",
        meet);
    std::vector<EntryRow> rows;
    while (st.step()) {
        EntryRow row;
        row.team = st.int64(0);
        row.kind = st.text(1);
        row.athlete = st.int64(2);
        row.score = static_cast<Mark>(st.int64(3));
        row.ex = st.text(4);
        row.misc = st.text(5);
        row.english = st.text(6);
        row.timing = st.text(7);
        row.heat = st.integer(8);
        row.lane = st.integer(9);
        row.event = meetEventColumns(st);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The unit a seed mark is looked up and written in: the entry's own, else the event's.
std::string seedUnit(const EntryRow& row) {
    const std::string unit = upperCased(trimmed(row.english));
    if (!unit.empty()) return unit;
    const std::string eventUnit = upperCased(trimmed(row.event.EVENT_YM));
    return eventUnit.empty() ? "M" : eventUnit;
}

// The seed mark of an entry: its own, else (unless entered without a time) the best mark the
// meet's seed restriction allows.
BestMark seedMark(Database& db, const EntryRow& row, const BestRestriction& restriction) {
    if (row.score != 0 || upperCased(trimmed(row.misc)) == "N") return {row.score, 0, 0, seedUnit(row), row.timing};
    if (row.kind == "R") {
        auto team = db.scalarInt("SELECT TEAM FROM RELAY WHERE RELAY = ?", row.athlete).value_or(row.team);
        return GetFastestRelay(db, team, row.event.DISTANCE, row.event.EVENT, seedUnit(row), row.event.LO_HI,
                               row.event.SEX, restriction);
    }
    return GetBest(db, row.athlete, row.event.DISTANCE, row.event.EVENT, seedUnit(row), row.event.EV_SPEC,
                   restriction);
}

template <class Line>
void putSeed(const EntryRow& row, const BestMark& seed, Line& line) {
    line.SCORE = seed.found() || row.score != 0 ? seed.score : 0;
    line.Mark_YD = seed.unit.empty() ? seedUnit(row) : seed.unit;
    line.Timing = seed.timing.empty() ? row.timing : seed.timing;
    line.Misc = row.misc;
    line.Ex = row.ex;
    line.Heat = row.heat;
    line.Lane = row.lane;
}

bool writeEntries(Database& db, ExportPass& pass, std::int64_t meet, const vn3::Meet& meetRecord) {
    const auto rows = entryRows(db, meet);
    if (rows.empty()) {
        showMessage(GetLocalString(14044, "No entries available."));
        return false;
    }
    if (!pass.header(kEntriesFile) || !VN3B1Record(pass.out(), meetRecord) || !VN3B2Record(pass.out(), meetRecord))
        return false;
    const BestRestriction restriction = seedRestriction(db, meet);
    long long done = 0;
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t end = first;
        while (end < rows.size() && rows[end].team == rows[first].team) ++end;
        if (!pass.team(rows[first].team, false, true)) return false;
        std::vector<std::int64_t> relays;
        for (std::size_t i = first; i < end; ++i)
            if (rows[i].kind == "R") relays.push_back(rows[i].athlete);
        for (std::size_t i = first; i < end; ++i) {
            const EntryRow& row = rows[i];
            if (row.kind != "I") continue;
            auto written = pass.eventLine(row.athlete);
            if (!written) return false;
            vn3::IndividualEvent& line = *written;
            vn3::fillEvent(db, row.event, line);
            putSeed(row, seedMark(db, row, restriction), line);
            if (!VN3E1RecordEntries(pass.out(), line)) return false;
            const bool placed = line.Heat > 0 || !trimmed(line.Ex).empty();
            if (placed && !VN3E2RecordEntries(pass.out(), line)) return false;
            if (!keepGoing(++done)) return false;
        }
        if (!pass.runners(relays)) return false;
        for (std::size_t i = first; i < end; ++i) {
            const EntryRow& row = rows[i];
            if (row.kind != "R") continue;
            auto relay = pass.relay(row.athlete);
            if (!relay) continue;
            vn3::fillEvent(db, row.event, *relay);
            putSeed(row, seedMark(db, row, restriction), *relay);
            if (!VN3F1RecordEntries(pass.out(), *relay)) return false;
            if (relay->Heat > 0 && !VN3F2RecordEntries(pass.out(), *relay)) return false;
            if (!VN3F3Record(pass.out(), *relay)) return false;
        }
        first = end;
    }
    return true;
}

// --- results and best marks ---------------------------------------------------------------------

struct ResultCounts {
    long long individual = 0;
    long long relay = 0;
};

// The condition pieces of a results or best-marks query. `person` is ATHLETE for individual
// results and RELAY for relays.
void addFilter(QueryBuilder& q, const ExportFilter& filter, std::string_view person, bool relays) {
    if (!filter.sex.empty()) q.add(std::string(" AND ") + std::string(person) + ".SEX = ?", {filter.sex});
    if (filter.team != 0) q.add(" AND R.TEAM = ?", {filter.team});
    if (filter.activeOnly && !relays) q.add(" AND NOT COALESCE(A.Inactive, 0)");
}

constexpr const char* kResultColumns =
    "SELECT R.MEET, R.TEAM, R.ATHLETE, R.SCORE, R.F_P, R.EX, R.NT, R.POINTS, R.TIMING, R.PLACE, R.WIND, R.MARK_YD, "
    "R.EV_SPEC, R.DISTANCE, R.EVENT, M.AGEGROUPS, V.MTEV, V.MTEVX, V.LO_HI, V.DISTANCE AS EV_DISTANCE, "
    "V.EVENT AS EV_EVENT, V.SEX AS EV_SEX, V.DIVISION, V.BRACKET, V.EV_SPEC AS EV_EV_SPEC, V.EVENT_YM, "
    "V.AthsInRelay ";

struct ResultQuery {
    std::optional<std::int64_t> meet;  // results of one meet, else best marks
    const BestMarksChoice* best = nullptr;
    ExportFilter filter;
};

QueryBuilder resultQuery(const ResultQuery& request, bool relays) {
    QueryBuilder q(std::string(kResultColumns) +
                   (relays ? "FROM RESULT R JOIN MTEVENT V ON V.MTEVENT = R.MTEVENT JOIN TEAM T ON T.Team = R.TEAM "
                             "JOIN MEET M ON M.MEET = R.MEET JOIN RELAY L ON L.RELAY = R.ATHLETE "
                             "WHERE UPPER(R.I_R) = 'R'"
                           : "FROM RESULT R JOIN MTEVENT V ON V.MTEVENT = R.MTEVENT JOIN TEAM T ON T.Team = R.TEAM "
                             "JOIN MEET M ON M.MEET = R.MEET JOIN ATHLETE A ON A.Athlete = R.ATHLETE "
                             "WHERE UPPER(R.I_R) = 'I'"));
    addFilter(q, request.filter, relays ? "L" : "A", relays);
    if (request.best) {
        q.add(" AND M.OUT_DOOR = ?", {request.best->outDoor});
        if (request.best->since) q.add(" AND M.START >= ?", {toIsoText(*request.best->since)});
        if (request.best->until) q.add(" AND M.START <= ?", {toIsoText(*request.best->until)});
        q.add(" AND R.RANK = 1 ORDER BY R.TEAM, R.I_R, R.ATHLETE, R.EVENT, R.DISTANCE, R.F_P, R.RESULT");
    } else {
        q.add(" AND R.MEET = ? ORDER BY R.MEET, R.TEAM, R.I_R, R.ATHLETE, R.EVENT, R.DISTANCE, R.F_P, R.RESULT",
              {*request.meet});
    }
    return q;
}

template <class Line>
void putResult(const Statement& st, Line& line) {
    line.SCORE = static_cast<Mark>(st.int64(3));
    line.F_P = st.text(4);
    line.Ex = st.text(5);
    line.NT = st.integer(6);
    line.Points = st.integer(7);
    line.Timing = st.text(8);
    line.Place = st.integer(9);
    line.Mark_YD = st.text(11);
}

// A group of lines: one team of one meet (best marks: one team).
struct GroupKey {
    std::int64_t meet = 0;
    std::int64_t team = 0;
    auto operator<=>(const GroupKey&) const = default;
};

struct RelayResult {
    std::int64_t relay = 0;
    vn3::MeetEventColumns event;
    vn3::Relay line;
};

class ResultsWriter {
public:
    ResultsWriter(Database& db, ExportPass& pass, const ResultQuery& request)
        : db_(db), pass_(pass), request_(request) {}

    std::optional<ResultCounts> run() {
        loadRelays();
        auto st = resultQuery(request_, false).prepare(db_);
        bool any = !relays_.empty();
        bool started = false;
        relayAt_ = relays_.begin();
        while (st.step()) {
            if (!started) {
                started = any = true;
                if (!begin()) return std::nullopt;
            }
            const GroupKey key{request_.meet ? st.int64(0) : 0, st.int64(1)};
            if (!enter(key) || !writeIndividual(st) || !keepGoing(++counts_.individual)) return std::nullopt;
        }
        if (!any) {
            showMessage(GetLocalString(14045, "No results to export."));
            return std::nullopt;
        }
        if (!started && !begin()) return std::nullopt;
        if (!flushRelays(std::nullopt)) return std::nullopt;
        return counts_;
    }

private:
    bool begin() {
        if (!pass_.header(kResultsFile)) return false;
        if (!request_.best) return true;
        vn3::Meet title;
        title.Out_Door = request_.best->outDoor;
        return VN3B1RecordBestTimes(pass_.out(), bestMarksTitle(request_.best->outDoor), today()) &&
               VN3B2Record(pass_.out(), title);
    }

    void loadRelays() {
        auto st = resultQuery(request_, true).prepare(db_);
        while (st.step()) {
            RelayResult result{st.int64(2), meetEventColumns(st), {}};
            putResult(st, result.line);
            relays_[GroupKey{request_.meet ? st.int64(0) : 0, st.int64(1)}].push_back(std::move(result));
        }
    }

    // Moves to the lines of `key`: first the relays of the groups before it, then its meet and
    // team lines.
    bool enter(const GroupKey& key) {
        if (current_ && *current_ == key) return true;
        if (!flushRelays(key)) return false;
        return open(key);
    }

    bool open(const GroupKey& key) {
        if (request_.meet && (!current_ || current_->meet != key.meet)) {
            const auto meet = vn3::meetRecord(db_, key.meet);
            if (meet && !(VN3B1Record(pass_.out(), *meet) && VN3B2Record(pass_.out(), *meet))) return false;
        }
        current_ = key;
        return pass_.team(key.team, false, false);
    }

    // Writes the relays of the current group and of every group before `next` (all with nothing).
    bool flushRelays(const std::optional<GroupKey>& next) {
        while (relayAt_ != relays_.end() && (!next || relayAt_->first < *next)) {
            if ((!current_ || *current_ != relayAt_->first) && !open(relayAt_->first)) return false;
            if (!writeRelays(relayAt_->second)) return false;
            ++relayAt_;
        }
        return true;
    }

    bool writeRelays(const std::vector<RelayResult>& results) {
        std::vector<std::int64_t> keys;
        for (const auto& result : results) keys.push_back(result.relay);
        if (!pass_.runners(keys)) return false;
        for (const RelayResult& result : results) {
            auto relay = pass_.relay(result.relay);
            if (!relay) continue;
            vn3::Relay line = result.line;
            line.TCode = relay->TCode;
            line.Letter = relay->Letter;
            line.legs = relay->legs;
            vn3::fillEvent(db_, result.event, line);
            if (!VN3F1RecordResults(pass_.out(), line) || !VN3F2RecordResults(pass_.out(), line) ||
                !VN3F3Record(pass_.out(), line))
                return false;
            ++counts_.relay;
        }
        return true;
    }

    bool writeIndividual(const Statement& st) {
        auto written = pass_.eventLine(st.int64(2));
        if (!written) return false;
        vn3::IndividualEvent& line = *written;
        vn3::fillEvent(db_, meetEventColumns(st), line);
        line.DISTANCE = st.integer(13);
        line.EVENT = st.integer(14);
        line.Ev_Spec = st.text(12);
        putResult(st, line);
        line.Wind = st.text(10);
        line.AgeGroups = st.text(15);
        return VN3E1RecordResults(pass_.out(), line) && VN3E2RecordResults(pass_.out(), line);
    }

    Database& db_;
    ExportPass& pass_;
    const ResultQuery& request_;
    std::map<GroupKey, std::vector<RelayResult>> relays_;
    std::map<GroupKey, std::vector<RelayResult>>::iterator relayAt_;
    std::optional<GroupKey> current_;
    ResultCounts counts_;
};

std::optional<fs::path> exportResults(Database& db, const ResultQuery& request, const fs::path& folder,
                                      std::string_view procedure, std::string_view kind) {
    std::optional<fs::path> zip;
    runProcedure(procedure, [&] {
        if (!exportFolderReady(folder)) return false;
        ExportPass pass(db, folder, kPlainFileName);
        const auto counts = ResultsWriter(db, pass, request).run();
        if (!counts || !pass.finish()) return false;
        zip = pass.zip(folder, kind);
        if (!zip) return false;
        showMessage(std::to_string(counts->individual) + GetLocalString(14046, " Individual Results and ") +
                        std::to_string(counts->relay) + GetLocalString(14047, " Relay Results exported to ") +
                        zip->string(),
                    {}, Icon::Information);
        return true;
    });
    return zip;
}

}  // namespace

std::string bestMarksTitle(std::string_view outDoor) {
    return GetLocalString(14048, "Best Marks ") +
           (outDoor == "I" ? GetLocalString(14049, " Indoors") : GetLocalString(14050, " Outdoors"));
}

std::vector<MeetChoice> meetsWithEntries(Database& db) {
    std::vector<MeetChoice> meets;
    auto st = db.query("SELECT M.MEET, M.MNAME, M.START FROM MEET M WHERE EXISTS "
                       "(SELECT 1 FROM ENTRY E WHERE E.Meet = M.MEET AND E.Entry > 0) ORDER BY M.START DESC, M.MEET");
    while (st.step()) meets.push_back({st.int64(0), st.text(1), st.date(2)});
    return meets;
}

std::optional<fs::path> ExportEntries(Database& db, std::int64_t meet, const fs::path& folder) {
    std::optional<fs::path> zip;
    runProcedure("frmExport.ExportEntries", [&] {
        const auto meetRecord = vn3::meetRecord(db, meet);
        if (!meetRecord || !meetRecord->Start) {
            showMessage(GetLocalString(14044, "No entries available."));
            return false;
        }
        if (!exportFolderReady(folder)) return false;
        ExportPass pass(db, folder, entriesFileName(meetRecord->mName, *meetRecord->Start));
        if (!writeEntries(db, pass, meet, *meetRecord) || !pass.finish()) return false;
        db.exec("UPDATE MEET SET ExportEntriesDate = ? WHERE MEET = ?", today(), meet);
        announceChange("MEET", meet);
        zip = pass.zip(folder, "Entries");
        if (!zip) return false;
        showMessage(GetLocalString(14051, "Entries exported to ") + zip->string(), {}, Icon::Information);
        return true;
    });
    return zip;
}

std::optional<fs::path> ExportAthletes(Database& db, const ExportFilter& filter, const fs::path& folder) {
    std::optional<fs::path> zip;
    runProcedure("frmExport.ExportAthletes", [&] {
        QueryBuilder q("SELECT A.Athlete, A.Team FROM ATHLETE A JOIN TEAM T ON T.Team = A.Team WHERE A.Athlete > 0");
        if (!filter.sex.empty()) q.add(" AND A.SEX = ?", {filter.sex});
        if (filter.team != 0) q.add(" AND A.Team = ?", {filter.team});
        if (filter.activeOnly) q.add(" AND NOT COALESCE(A.Inactive, 0)");
        q.add(" ORDER BY T.TCode, A.Team, A.Last, A.First, A.Athlete");
        auto st = q.prepare(db);
        if (!st.step()) {
            showMessage(GetLocalString(14052, "No athletes to export."));
            return false;
        }
        if (!exportFolderReady(folder)) return false;
        ExportPass pass(db, folder, kPlainFileName);
        if (!pass.header(kRosterFile)) return false;
        long long count = 0;
        std::int64_t team = -1;
        do {
            if (st.int64(1) != team) {
                team = st.int64(1);
                if (!pass.team(team, true, true)) return false;
            }
            if (!pass.athlete(st.int64(0)) || !keepGoing(++count)) return false;
        } while (st.step());
        if (!pass.finish()) return false;
        zip = pass.zip(folder, "Roster");
        if (!zip) return false;
        showMessage(std::to_string(count) + GetLocalString(14053, " Athletes exported to ") + zip->string(), {},
                    Icon::Information);
        return true;
    });
    return zip;
}

std::optional<fs::path> ExportResults(Database& db, std::int64_t meet, const ExportFilter& filter,
                                      const fs::path& folder) {
    return exportResults(db, {meet, nullptr, filter}, folder, "frmExport.ExportResults", "Results");
}

std::optional<fs::path> ExportBestMarks(Database& db, const BestMarksChoice& choice, const fs::path& folder) {
    if (choice.outDoor != "I" && choice.outDoor != "O") {
        showMessage(GetLocalString(14054, "KRDL will export Best Marks from either Indoor or Outdoor meets.") + "\r\n" +
                    GetLocalString(14055, "Please select either Indoor or Outdoor."));
        return std::nullopt;
    }
    return exportResults(db, {std::nullopt, &choice, choice.filter}, folder, "frmExport.ExportResults", "Best");
}

}  // namespace sk
