// The best-marks export of a club database with a million results: every athlete's best mark of
// each event in outdoor meets, written as an interchange file and zipped. Run from a release build:
// bench_exports [--benchmark_filter=...]
//
//   SK_BENCH_RESULTS=N   results of the generated database (default 1,000,000)
//   SK_BENCH_DB=FILE     use a database written by "gen-team-db FILE" (ranked) instead
//
// Figures printed at the end (CPU time of this one thread):
//   export-best-1M lines per cpu second   interchange lines written (and zipped) per second

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "core/app/session.h"
#include "core/interchange/vn3_export.h"
#include "core/interchange/vn3_output.h"
#include "support/bench_folder.h"
#include "support/figures.h"
#include "support/team_generator.h"

namespace {

namespace fs = std::filesystem;

struct Club {
    sk::bench::BenchFolder folder{"exports"};
    fs::path file = folder / "club.mdb";
    fs::path out = folder / "out";

    Club() {
        if (const char* given = std::getenv("SK_BENCH_DB")) {
            fs::copy_file(given, file);
        } else {
            auto plan = sk::bench::TeamDbPlan::large();
            if (const char* results = std::getenv("SK_BENCH_RESULTS")) plan.results = std::atoll(results);
            sk::bench::generateTeamDatabase(file, plan);
        }
        fs::create_directories(out);
    }
};

const Club& club() {
    static const Club instance;
    return instance;
}

void BM_ExportBestMarks(benchmark::State& state) {
    auto db = sk::Database::open(club().file, sk::session().password());
    std::int64_t lines = 0;
    for (auto _ : state) {
        const auto zip = sk::ExportBestMarks(db, {"O", {}, {}, {}}, club().out);
        if (!zip) {
            state.SkipWithError("the export failed");
            break;
        }
        state.PauseTiming();
        lines = static_cast<std::int64_t>(fs::file_size(club().out / "HFILE001.TCL") / sk::vn3::kRecordLength);
        fs::remove(*zip);
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines);
}

BENCHMARK(BM_ExportBestMarks)->Unit(benchmark::kMillisecond)->Iterations(3);

SK_BENCH_PER_CPU_SECOND("export-best-1M lines per cpu second", "BM_ExportBestMarks", "lines");

}  // namespace

int main(int argc, char** argv) { return sk::bench::runBenchmarks(argc, argv); }
