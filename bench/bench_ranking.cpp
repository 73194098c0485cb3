// The full re-rank of a club database with a million results, against the engine's own best: one
// UPDATE that takes the ranks from a window function over the same groups. Run from a release
// build: bench_ranking [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "core/app/session.h"
#include "core/db/transaction.h"
#include "core/domain/ranking.h"
#include "core/schema/new_database.h"

namespace {

constexpr int kAthletes = 20000;
constexpr int kMeets = 500;
constexpr int kResults = 1000000;

namespace fs = std::filesystem;

// The same groups as the rank procedures; results without a mark or with a special code form
// groups of their own and get 9999.
constexpr const char* kWindowUpdate = R"(
    WITH keyed AS (
      SELECT R.RESULT, R.SORT_ID, upper(R.I_R) AS kind,
             (COALESCE(R.NT, 0) <> 0 OR COALESCE(R.SCORE, 0) = 0) AS out_of_rank,
             CASE WHEN upper(R.I_R) = 'R' THEN R.TEAM ELSE R.ATHLETE END AS owner, R.DISTANCE, R.EVENT,
             CASE WHEN upper(R.I_R) = 'I' AND R.DISTANCE = 0 THEN '' ELSE upper(COALESCE(R.MARK_YD, '')) END AS unit,
             CASE WHEN upper(R.I_R) = 'I' THEN upper(COALESCE(R.EV_SPEC, '')) ELSE '' END AS note,
             CASE WHEN upper(R.I_R) = 'R' THEN upper(COALESCE(M.SEX, '')) ELSE '' END AS sex,
             CASE WHEN upper(R.I_R) = 'R' THEN COALESCE(M.LO_HI, 0) ELSE 0 END AS age
      FROM RESULT R LEFT JOIN MTEVENT M ON M.MTEVENT = R.MTEVENT WHERE upper(R.I_R) IN ('I', 'R', 'N')),
    ranked AS (
      SELECT RESULT, CASE WHEN out_of_rank THEN 9999 ELSE rank() OVER (
               PARTITION BY kind, out_of_rank, owner, DISTANCE, EVENT, unit, note, sex, age ORDER BY SORT_ID) END AS r
      FROM keyed)
    UPDATE RESULT SET RANK = ranked.r FROM ranked
    WHERE RESULT.RESULT = ranked.RESULT AND RESULT.RANK IS NOT ranked.r)";

// A club database with a million results of the common kinds, built once per run.
struct LargeClub {
    fs::path folder = fs::temp_directory_path() / ("sk-bench-ranking-" + std::to_string(std::random_device{}()));
    fs::path file = folder / "club.mdb";

    LargeClub() {
        fs::create_directories(folder / "home");
        setenv("STRIDEKEEPER_HOME", (folder / "home").c_str(), 1);
        sk::CreateNewDatabase(file);
        sk::Database& db = sk::session().db();
        std::mt19937 random(42);
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        sk::Transaction transaction(db);
        auto meetEvent = db.prepare("INSERT INTO MTEVENT (MTEVENT, MEET, MTEV, SEX, LO_HI, I_R) VALUES (?, ?, ?, ?, ?, ?)");
        for (int meet = 1; meet <= kMeets; ++meet)
            for (int number = 1; number <= 40; ++number) {
                meetEvent.reset();
                meetEvent.bindAll(meet * 100 + number, meet, number, number % 2 ? "M" : "F", number % 3 ? 99 : 1314,
                                  number > 36 ? "R" : "I");
                meetEvent.execute();
            }
        auto result = db.prepare("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, NT, DISTANCE, EVENT, "
                                 "MTEVENT, SORT_ID, MARK_YD, EV_SPEC) VALUES (?, ?, ?, ?, ?, 'F', ?, ?, ?, ?, ?, ?, ?)");
        static const char* const kinds[] = {"I", "I", "I", "I", "I", "I", "I", "N", "R"};
        static const char* const notes[] = {"", "", "", "", "Indoor", "Heat"};
        for (int i = 0; i < kResults; ++i) {
            const std::string kind = kinds[pick(9)];
            const bool field = kind == "I" && pick(3) == 0;
            const int event = field ? 9 + pick(8) : (kind == "R" ? 19 : 1 + pick(5));
            const int distance = field ? 0 : 100 * (1 + pick(8));
            const int score = pick(25) == 0 ? 0 : (field ? -(300 + pick(1500)) : 1000 + pick(60000));
            const int sortId = field ? score * 10 : score + (pick(5) == 0 ? 24 : 0);
            const int meet = 1 + pick(kMeets);
            result.reset();
            result.bindAll(meet, 1 + pick(kAthletes), kind, 1 + pick(20), score, pick(30) == 0 ? 1 + pick(5) : 0,
                           distance, event, meet * 100 + (kind == "R" ? 37 + pick(4) : 1 + pick(36)), sortId,
                           pick(4) == 0 ? "E" : "M", notes[pick(6)]);
            try {
                result.execute();
            } catch (const sk::DbError&) {
                // The same athlete twice in one meet event: keep the first.
            }
        }
        transaction.commit();
    }
    ~LargeClub() {
        sk::session().reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

sk::Database& club() {
    static LargeClub instance;
    return sk::session().db();
}

void forgetRanks(benchmark::State& state, sk::Database& db) {
    state.PauseTiming();
    db.exec("UPDATE RESULT SET RANK = NULL");
    state.ResumeTiming();
}

// Every rank is new: the whole table is written.
void BM_ReRankAllFromScratch(benchmark::State& state) {
    auto& db = club();
    for (auto _ : state) {
        forgetRanks(state, db);
        benchmark::DoNotOptimize(sk::ReRankAll(db));
    }
}

void BM_WindowUpdateFromScratch(benchmark::State& state) {
    auto& db = club();
    for (auto _ : state) {
        forgetRanks(state, db);
        benchmark::DoNotOptimize(db.exec(kWindowUpdate));
    }
}

// The ranks are current: the usual case after a repair.
void BM_ReRankAllUnchanged(benchmark::State& state) {
    auto& db = club();
    sk::ReRankAll(db);
    for (auto _ : state) benchmark::DoNotOptimize(sk::ReRankAll(db));
}

void BM_WindowUpdateUnchanged(benchmark::State& state) {
    auto& db = club();
    db.exec(kWindowUpdate);
    for (auto _ : state) benchmark::DoNotOptimize(db.exec(kWindowUpdate));
}

// One athlete's group after a result was stored.
void BM_AddRankForOne(benchmark::State& state) {
    auto& db = club();
    for (auto _ : state) benchmark::DoNotOptimize(sk::AddRankForOne(db, 1234, 1, 100, "", "M"));
}

BENCHMARK(BM_ReRankAllFromScratch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WindowUpdateFromScratch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReRankAllUnchanged)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WindowUpdateUnchanged)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AddRankForOne)->Unit(benchmark::kMicrosecond);

}  // namespace
