// Backing up the large club database (a million results) into a numbered zip, against the zip
// program packing the same database file at the same compression level. Run from a release
// build (the zip program must be installed): bench_backup [--benchmark_filter=...]
//
//   SK_BENCH_RESULTS=N   results of the generated database (default 1,000,000)
//   SK_BENCH_DB=FILE     use a database written by "gen-team-db FILE" instead
//
// Figures printed at the end (real time: the zip program is another process, and both wait for
// the disk):
//   backup ratio   Backup (snapshot of the open database, then the zip with its descriptor)
//                  against "zip -6" of the database file

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/app/open_database.h"
#include "core/app/session.h"
#include "core/backup/backup.h"
#include "support/bench_folder.h"
#include "support/figures.h"
#include "support/team_generator.h"

namespace {

namespace fs = std::filesystem;

struct Club {
    sk::bench::BenchFolder folder{"backup"};
    fs::path database = folder / "club.mdb";
    fs::path zips = folder / "zips";

    Club() {
        if (const char* given = std::getenv("SK_BENCH_DB")) {
            fs::copy_file(given, database);
        } else {
            auto plan = sk::bench::TeamDbPlan::large();
            if (const char* results = std::getenv("SK_BENCH_RESULTS")) plan.results = std::atoll(results);
            sk::bench::generateTeamDatabase(database, plan);
        }
        fs::create_directories(zips);
    }
};

Club& club() {
    static Club instance;
    return instance;
}

void emptyZips() {
    for (const auto& entry : fs::directory_iterator(club().zips)) fs::remove(entry.path());
}

void BM_Backup(benchmark::State& state) {
    if (!sk::openDatabase(club().database)) {
        state.SkipWithError("the database did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        emptyZips();
        state.ResumeTiming();
        if (!sk::backup::Backup(club().zips, "benchmark")) state.SkipWithError("the backup failed");
    }
    sk::CloseCurrentDB();
}

void BM_ZipProgram(benchmark::State& state) {
    const std::string command = "zip -q -6 -j '" + (club().zips / "plain.zip").string() + "' '" +
                                club().database.string() + "'";
    for (auto _ : state) {
        state.PauseTiming();
        emptyZips();
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("the zip program failed");
    }
}

BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ZipProgram)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

SK_BENCH_RATIO("backup ratio", "BM_Backup", "BM_ZipProgram", sk::bench::Clock::Real);

}  // namespace

int main(int argc, char** argv) { return sk::bench::runBenchmarks(argc, argv); }
