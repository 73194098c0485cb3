// The import of a results file of about 100,000 lines (one meet, 20 teams, 2,000 athletes with
// their detail lines, 44,000 results: each athlete in 11 of 22 events, finals and preliminaries) into an empty Team
// database, against reading the same file (file check and readers) and inserting the raw rows
// (teams, athletes, results) with statements prepared once, in one transaction. Run from a release
// build: bench_vn3_import
//
// Figures printed at the end (CPU time of this one thread):
//   vn3-import ratio   the import's time over the raw insertion's

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/app/open_database.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/db/transaction.h"
#include "core/interchange/vn3_file_check.h"
#include "core/interchange/vn3_file_types.h"
#include "core/interchange/vn3_import.h"
#include "core/interchange/vn3_import_records.h"
#include "core/interchange/vn3_readers.h"
#include "core/interchange/vn3_writers.h"
#include "support/bench_folder.h"
#include "support/figures.h"

namespace {

namespace fs = std::filesystem;
using namespace sk;

// 20 teams of 100 athletes give 2,000 athletes; each athlete gets 22 results, 44,000 in all.
constexpr int kTeams = 20, kAthletesPerTeam = 100, kEvents = 22;

// Answers every question No and ignores everything else: the import asks nothing of a file it
// takes whole into an empty database.
class QuietUi final : public Ui {
public:
    // Messages, status and progress are all dropped, so the measured import does no output.
    void message(std::string_view, std::string_view, Icon) override {}
    Answer ask(std::string_view, std::string_view, Buttons, Icon) override { return Answer::No; }
    void status(std::string_view) override {}
    bool progress(std::string_view, long long, long long) override { return true; }
};

// Event indexes 0 to 15 are races with EVENT 1 and a distance of 100 plus 50 per index (0 → 100,
// 15 → 850); 16 to 21 map to EVENT 11 to 16 with no distance and no wind.
vn3::IndividualEvent result(int athlete, int event, bool prelim) {
    vn3::IndividualEvent e;
    e.AthleteSex = athlete % 2 ? "M" : "F";
    e.AthleteNo = athlete;
    e.Last = "Athle";
    e.EventSex = e.AthleteSex;
    // Races of 22 distances and the six field events: every (event, round) once per athlete.
    const bool race = event < 16;
    e.EVENT = race ? 1 : 11 + (event - 16);
    e.DISTANCE = race ? 100 + 50 * event : 0;
    e.LO_HI = 1399;
    e.MTEV = event + 1;
    // A race score grows with athlete and index, e.g. athlete 3 at index 2 scores 1000 + 3 + 200 =
    // 1203; field scores are negative, e.g. athlete 3 → -403.
    e.SCORE = race ? 1000 + athlete % 700 + event * 100 : -(400 + athlete % 300);
    e.Mark_YD = "M";
    // Athletes whose number is a multiple of 5 are hand timed ("H"), the rest "A".
    e.Timing = athlete % 5 ? "A" : "H";
    e.F_P = prelim ? "P" : "F";
    e.Wind = race ? "+1.2" : "";
    e.Place = athlete % 8 + 1;
    e.Points = (athlete % 8) * 100;
    return e;
}

// Written once per run through resultsFile(), then read by both benchmarks.
struct ResultsFile {
    bench::BenchFolder folder{"vn3_import"};
    fs::path file = folder / "RESULTS.TCL";
    long long lines = 0;

    ResultsFile() {
        vn3::Output out(file);
        VN3A1Record(out, VN3NewHeader(vn3::kStrideKeeperResults, "Benchmark Club"));
        vn3::Meet meet;
        meet.mName = "Benchmark Invitational";
        meet.Start = Date{std::chrono::year{2026}, std::chrono::May, std::chrono::day{2}};
        meet.AgeGroups = "A";
        VN3B1Record(out, meet);
        VN3B2Record(out, meet);
        int number = 0;
        for (int t = 0; t < kTeams; ++t) {
            vn3::Team team;
            team.TCode = "T" + std::to_string(t);
            team.TName = "Team " + std::to_string(t);
            VN3C1Record(out, team);
            VN3C2Record(out, team);
            VN3C3Record(out, team);
            // The team's first athlete number is kept, so its results follow its own detail lines
            // and stay under that team.
            const int first = number + 1;
            for (int a = 0; a < kAthletesPerTeam; ++a) {
                vn3::Athlete athlete;
                athlete.AthleteNo = ++number;
                athlete.Sex = number % 2 ? "M" : "F";
                athlete.Last = "Athlete" + std::to_string(number);
                athlete.First = "First" + std::to_string(number % 97);
                athlete.City = "Springfield";
                athlete.EMail = "athlete@example.org";
                VN3AthDetailRecords(out, athlete);
            }
            for (int n = first; n <= number; ++n)
                for (int e = 0; e < kEvents; ++e) {
                    // Odd athletes get indexes 11 to 21 and even athletes 0 to 10; the second
                    // eleven passes repeat the same events as preliminaries, e.g. athlete 3 at e =
                    // 4 gets index 15 final and at e = 15 index 15 preliminary.
                    const auto line = result(n, e % 11 + 11 * (n % 2), e >= 11);
                    VN3E1RecordResults(out, line);
                    VN3E2RecordResults(out, line);
                }
        }
        out.close();
        // The count is read after the last line is written, so it covers the whole file.
        lines = out.lineNumber();
    }
};

const ResultsFile& resultsFile() {
    static const ResultsFile instance;
    return instance;
}

// Every question the import asks gets No from the quiet interface while this benchmark runs.
void BM_VN3Import(benchmark::State& state) {
    QuietUi quiet;
    ScopedUi port(quiet);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A numbered file per round keeps each import starting from a new empty database.
        const fs::path db = resultsFile().folder / ("import" + std::to_string(++round) + ".mdb");
        if (!createDatabase(db)) state.SkipWithError("no database");
        state.ResumeTiming();
        // The file check is timed here and in BM_RawInsert, so the ratio compares both sides after
        // the same reading.
        const auto checked = VN3FileCheck(resultsFile().file, vn3::ImportKind::Results);
        const ImportSummary done =
            VN3Import(session().db(), *checked, resultsFile().file, ImportMode::Results, {});
        if (!done.complete) state.SkipWithError("the import did not complete");
        state.PauseTiming();
        // The counter is set while timing is paused, so recording it costs the import nothing.
        state.counters["results"] = static_cast<double>(done.resultsAdded);
        CloseCurrentDB();
        fs::remove(db);
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(resultsFile().lines);
}

// The baseline reads the same checked lines and inserts only the teams, athletes and results, with
// no checks of its own.
void BM_RawInsert(benchmark::State& state) {
    QuietUi quiet;
    ScopedUi port(quiet);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path path = resultsFile().folder / ("raw" + std::to_string(++round) + ".mdb");
        if (!createDatabase(path)) state.SkipWithError("no database");
        Database& db = session().db();
        state.ResumeTiming();
        const auto checked = VN3FileCheck(resultsFile().file, vn3::ImportKind::Results);
        {
            Transaction transaction(db);
            // The three statements are prepared once and reused for every row, reset before each
            // new binding.
            auto team = db.prepare("INSERT INTO TEAM (TCode, TName) VALUES (?, ?)");
            auto athlete = db.prepare("INSERT INTO ATHLETE (Team, Last, First, Sex) VALUES (?, ?, ?, ?)");
            auto result = db.prepare("INSERT INTO RESULT (MEET, TEAM, ATHLETE, I_R, MTEVENT, F_P, EVENT, DISTANCE, "
                                     "MARK_YD, SCORE, SORT_ID, TIMING, WIND, PLACE, POINTS) "
                                     "VALUES (1, ?, ?, 'I', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            // Athletes and results go to the most recent team record, so the file must list each
            // team before its athletes and results.
            std::int64_t teamKey = 0;
            for (const vn3::FileRecord& record : vn3::splitRecords(checked->lines)) {
                if (record.kind == vn3::RecordKind::Team) {
                    vn3::Team t;
                    vn3::readRecord(checked->lines, record, vn3::LineReader<vn3::Team>(vn3::LoadVN3TeamRec), t);
                    team.reset();
                    team.bindAll(t.TCode, t.TName).execute();
                    teamKey = db.lastInsertId();
                } else if (record.kind == vn3::RecordKind::Athlete) {
                    vn3::Athlete a;
                    vn3::readRecord(checked->lines, record, vn3::LineReader<vn3::Athlete>(LoadVN3AthleteRec), a);
                    athlete.reset();
                    athlete.bindAll(teamKey, a.Last, a.First, a.Sex).execute();
                } else if (record.kind == vn3::RecordKind::Event) {
                    vn3::IndividualEvent e;
                    vn3::readRecord(checked->lines, record, vn3::LineReader<vn3::IndividualEvent>(LoadVN3EventRec), e);
                    result.reset();
                    // SCORE is bound twice, to SCORE and to SORT_ID; the athlete is bound by its
                    // number in the file.
                    result.bindAll(teamKey, e.AthleteNo, e.MTEV, e.F_P, e.EVENT, e.DISTANCE, e.Mark_YD, e.SCORE,
                                   e.SCORE, e.Timing, e.Wind, e.Place, e.Points)
                        .execute();
                }
            }
            // All rows go in inside this one transaction, committed here.
            transaction.commit();
        }
        state.PauseTiming();
        CloseCurrentDB();
        fs::remove(path);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_VN3Import)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond)->Iterations(3);

// The ratio is the import's time over the raw insertion's.
SK_BENCH_RATIO("vn3-import ratio", "BM_VN3Import", "BM_RawInsert");

}  // namespace

int main(int argc, char** argv) { return sk::bench::runBenchmarks(argc, argv); }
