// The full re-rank of a club database with a million results, against the engine's own best on the
// same data: one UPDATE that takes every rank from a window function (support/engine_rank.h), run
// on a copy of the same file; and the best-mark look-ups that read the ranks. Run from a release
// build: bench_ranking [--benchmark_filter=...]
//
//   SK_BENCH_RESULTS=N   results of the generated database (default 1,000,000)
//   SK_BENCH_DB=FILE     use a database written by "gen-team-db --unranked FILE" instead
//
// Figures printed at the end (CPU time of this one thread):
//   rerank-all-changed ratio   athletes' results whose ranks are all wrong: AddRank / the engine
//   rerank-unchanged ratio     the same results with every rank right already
//   rerank-all-kinds ratio     ReRankAll (athletes, relay legs, relay teams) / the engine over all kinds
//   getfastest ratio           GetFastest / the engine's look-up of the same rank-1 rows with one
//                              prepared statement per index
// The counter peak_MB is the highest resident memory of the process during the timed work.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app/session.h"
#include "core/domain/best_marks.h"
#include "core/domain/ranking.h"
#include "support/bench_folder.h"
#include "support/engine_rank.h"
#include "support/figures.h"
#include "support/peak_memory.h"
#include "support/team_generator.h"

namespace {

namespace fs = std::filesystem;
using sk::bench::RankedKinds;

// The same club twice: with every rank 0, and ranked. Built once per run.
struct Club {
    sk::bench::BenchFolder folder{"ranking"};
    fs::path unranked = folder / "unranked.mdb";
    fs::path ranked = folder / "ranked.mdb";
    fs::path work = folder / "work.mdb";

    Club() {
        if (const char* given = std::getenv("SK_BENCH_DB")) {
            fs::copy_file(given, unranked);
        } else {
            auto plan = sk::bench::TeamDbPlan::large();
            if (const char* results = std::getenv("SK_BENCH_RESULTS")) plan.results = std::atoll(results);
            plan.ranked = false;
            sk::bench::generateTeamDatabase(unranked, plan);
        }
        fs::copy_file(unranked, ranked);
        auto db = open(ranked);
        db.exec("UPDATE RESULT SET RANK = 0");
        sk::bench::rankByEngine(db, RankedKinds::All);
    }

    static sk::Database open(const fs::path& file) { return sk::Database::open(file, sk::session().password()); }
};

const Club& club() {
    static const Club instance;
    return instance;
}

// Runs `rank` on a fresh copy of `master` in every iteration; the copy and the open are not timed.
void rankCopies(benchmark::State& state, const fs::path& master, const std::function<void(sk::Database&)>& rank) {
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(master, club().work, fs::copy_options::overwrite_existing);
        auto db = Club::open(club().work);
        const sk::bench::PeakMemory memory;
        state.ResumeTiming();
        rank(db);
        state.PauseTiming();
        peak = std::max(peak, memory.mebibytes());
        db.close();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
}

void requireSuccess(benchmark::State& state, bool ranked) {
    if (!ranked) state.SkipWithError("the re-rank failed");
}

void BM_AddRankAllChanged(benchmark::State& state) {
    rankCopies(state, club().unranked, [&](sk::Database& db) { requireSuccess(state, sk::AddRank(db, false)); });
}
void BM_EngineRankAllChanged(benchmark::State& state) {
    rankCopies(state, club().unranked, [](sk::Database& db) { sk::bench::rankByEngine(db, RankedKinds::Individual); });
}
void BM_AddRankUnchanged(benchmark::State& state) {
    rankCopies(state, club().ranked, [&](sk::Database& db) { requireSuccess(state, sk::AddRank(db, false)); });
}
void BM_EngineRankUnchanged(benchmark::State& state) {
    rankCopies(state, club().ranked, [](sk::Database& db) { sk::bench::rankByEngine(db, RankedKinds::Individual); });
}
void BM_ReRankAllKinds(benchmark::State& state) {
    rankCopies(state, club().unranked, [&](sk::Database& db) { requireSuccess(state, sk::ReRankAll(db)); });
}
void BM_EngineRankAllKinds(benchmark::State& state) {
    rankCopies(state, club().unranked, [](sk::Database& db) { sk::bench::rankByEngine(db, RankedKinds::All); });
}

// One athlete's group after a result was stored: the athlete and event with the most results.
void BM_AddRankForOne(benchmark::State& state) {
    fs::copy_file(club().ranked, club().work, fs::copy_options::overwrite_existing);
    auto db = Club::open(club().work);
    auto busiest = db.query("SELECT ATHLETE, EVENT, DISTANCE, COALESCE(EV_SPEC, ''), COALESCE(MARK_YD, '') FROM RESULT "
                            "WHERE I_R = 'I' GROUP BY 1, 2, 3, 4, 5 ORDER BY count(*) DESC LIMIT 1");
    busiest.step();
    for (auto _ : state)
        requireSuccess(state, sk::AddRankForOne(db, busiest.int64(0), busiest.integer(1), busiest.int64(2),
                                                busiest.text(3), busiest.text(4)));
}

// The events of 10,000 athletes' best marks: what entry screens ask for.
struct LookUp {
    std::int64_t athlete, distance;
    int event;
    std::string unit;
    std::optional<std::string> note;  // as stored: a note left unset stays unset
};

std::vector<LookUp> lookUps(sk::Database& db) {
    std::vector<LookUp> keys;
    auto st = db.query("SELECT ATHLETE, DISTANCE, EVENT, MARK_YD, EV_SPEC FROM RESULT WHERE I_R = 'I' AND RANK = 1 "
                       "GROUP BY ATHLETE, DISTANCE, EVENT, MARK_YD, EV_SPEC ORDER BY min(RESULT) LIMIT 10000");
    while (st.step()) keys.push_back({st.int64(0), st.int64(1), st.integer(2), st.text(3), st.optText(4)});
    return keys;
}

void BM_GetFastest(benchmark::State& state) {
    auto db = Club::open(club().ranked);
    const auto keys = lookUps(db);
    for (auto _ : state)
        for (const LookUp& k : keys)
            benchmark::DoNotOptimize(sk::GetFastest(db, k.athlete, k.distance, k.event, k.unit, k.note.value_or("")));
    state.SetItemsProcessed(state.iterations() * std::int64_t(keys.size()));
}

// The engine's look-up of the same rows on the indexes made for it, with the statements prepared once.
void BM_EngineFastest(benchmark::State& state) {
    auto db = Club::open(club().ranked);
    const auto keys = lookUps(db);
    const std::string columns = "SELECT SCORE, SORT_ID, MEET, MARK_YD, TIMING FROM RESULT ";
    auto race = db.prepare(columns + "WHERE ATHLETE = ? AND I_R = 'I' AND DISTANCE = ? AND EVENT = ? AND MARK_YD = ? "
                                     "AND EV_SPEC IS ? AND RANK = 1 LIMIT 1");
    auto field = db.prepare(columns + "WHERE ATHLETE = ? AND I_R = 'I' AND DISTANCE = 0 AND EVENT = ? "
                                      "AND EV_SPEC IS ? AND RANK = 1 LIMIT 1");
    for (auto _ : state)
        for (const LookUp& k : keys) {
            sk::Statement& st = k.distance != 0 ? race : field;
            st.reset();
            if (k.distance != 0) st.bindAll(k.athlete, k.distance, k.event, k.unit, k.note);
            else st.bindAll(k.athlete, k.event, k.note);
            if (st.step()) benchmark::DoNotOptimize(st.int64(1));
        }
    state.SetItemsProcessed(state.iterations() * std::int64_t(keys.size()));
}

BENCHMARK(BM_AddRankAllChanged)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineRankAllChanged)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AddRankUnchanged)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineRankUnchanged)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReRankAllKinds)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineRankAllKinds)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AddRankForOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetFastest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFastest)->Unit(benchmark::kMillisecond);

SK_BENCH_RATIO("rerank-all-changed ratio", "BM_AddRankAllChanged", "BM_EngineRankAllChanged");
SK_BENCH_RATIO("rerank-unchanged ratio", "BM_AddRankUnchanged", "BM_EngineRankUnchanged");
SK_BENCH_RATIO("rerank-all-kinds ratio", "BM_ReRankAllKinds", "BM_EngineRankAllKinds");
SK_BENCH_RATIO("getfastest ratio", "BM_GetFastest", "BM_EngineFastest");

}  // namespace

int main(int argc, char** argv) { return sk::bench::runBenchmarks(argc, argv); }
