// Merging two athletes and two teams of a club database with a million results: the merge moves
// the source's rows and ranks again what it brought together. Run from a release build:
// bench_merge [--benchmark_filter=...]
//
//   SK_BENCH_RESULTS=N   results of the generated database (default 1,000,000)
//   SK_BENCH_DB=FILE     use a database written by "gen-team-db FILE" instead
//
// Figures printed at the end (CPU time of this one thread):
//   merge-athlete-1M cpu seconds   MergeAthlete of two busy athletes, on a fresh copy each time
//   merge-team-1M cpu seconds      MergeTeam of two teams, likewise

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <utility>

#include "core/app/session.h"
#include "core/domain/merge.h"
#include "support/bench_folder.h"
#include "support/figures.h"
#include "support/team_generator.h"

namespace {

namespace fs = std::filesystem;

struct Club {
    sk::bench::BenchFolder folder{"merge"};
    fs::path master = folder / "master.mdb";
    fs::path work = folder / "work.mdb";
    std::pair<std::int64_t, std::int64_t> athletes;  // source, target
    std::pair<std::int64_t, std::int64_t> teams;

    Club() {
        if (const char* given = std::getenv("SK_BENCH_DB")) {
            fs::copy_file(given, master);
        } else {
            auto plan = sk::bench::TeamDbPlan::large();
            if (const char* results = std::getenv("SK_BENCH_RESULTS")) plan.results = std::atoll(results);
            sk::bench::generateTeamDatabase(master, plan);
        }
        auto db = open(master);
        athletes = busyAthletes(db);
        auto st = db.query("SELECT min(Team), max(Team) FROM TEAM");
        st.step();
        teams = {st.int64(1), st.int64(0)};
    }

    static sk::Database open(const fs::path& file) { return sk::Database::open(file, sk::session().password()); }

    // Two athletes of one sex with many results and no meet event in common, so that the merge
    // breaks no unique index.
    static std::pair<std::int64_t, std::int64_t> busyAthletes(sk::Database& db) {
        std::vector<std::int64_t> busy;
        for (auto st = db.query("SELECT R.ATHLETE FROM RESULT R JOIN ATHLETE A ON A.Athlete = R.ATHLETE "
                                "WHERE R.I_R = 'I' AND A.Sex = 'F' GROUP BY R.ATHLETE ORDER BY count(*) DESC LIMIT 40");
             st.step();)
            busy.push_back(st.int64(0));
        for (std::size_t i = 0; i < busy.size(); ++i)
            for (std::size_t j = i + 1; j < busy.size(); ++j) {
                const auto shared =
                    db.scalarInt("SELECT count(*) FROM RESULT a JOIN RESULT b ON b.MEET = a.MEET AND "
                                 "b.MTEVENT = a.MTEVENT AND b.I_R = a.I_R AND b.F_P IS a.F_P WHERE a.ATHLETE = ? AND "
                                 "b.ATHLETE = ? AND a.I_R <> 'R'",
                                 busy[i], busy[j]).value_or(1) +
                    db.scalarInt("SELECT count(*) FROM ENTRY a JOIN ENTRY b ON b.Meet = a.Meet AND "
                                 "b.MtEvent = a.MtEvent AND b.I_R = a.I_R WHERE a.Athlete = ? AND b.Athlete = ? "
                                 "AND a.I_R <> 'R'",
                                 busy[i], busy[j]).value_or(1);
                if (shared == 0) return {busy[j], busy[i]};
            }
        throw std::runtime_error("no two athletes to merge");
    }
};

const Club& club() {
    static const Club instance;
    return instance;
}

// Runs `merge` on a fresh copy of the club in every iteration; the copy and the open are not timed.
void mergeCopies(benchmark::State& state, const std::function<bool(sk::Database&)>& merge) {
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(club().master, club().work, fs::copy_options::overwrite_existing);
        auto db = Club::open(club().work);
        state.ResumeTiming();
        if (!merge(db)) state.SkipWithError("the merge failed");
        state.PauseTiming();
        db.close();
        state.ResumeTiming();
    }
}

void BM_MergeAthlete(benchmark::State& state) {
    const auto [source, target] = club().athletes;
    mergeCopies(state, [&](sk::Database& db) { return sk::MergeAthlete(db, source, target); });
}

void BM_MergeTeam(benchmark::State& state) {
    const auto [source, target] = club().teams;
    mergeCopies(state, [&](sk::Database& db) { return sk::MergeTeam(db, source, target); });
}

BENCHMARK(BM_MergeAthlete)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MergeTeam)->Unit(benchmark::kMillisecond)->Iterations(3);

SK_BENCH_CPU_SECONDS("merge-athlete-1M cpu seconds", "BM_MergeAthlete");
SK_BENCH_CPU_SECONDS("merge-team-1M cpu seconds", "BM_MergeTeam");

}  // namespace

int main(int argc, char** argv) { return sk::bench::runBenchmarks(argc, argv); }
