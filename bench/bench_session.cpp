// Opening and repairing a large Team database, against the engine's own compaction of the same
// file. Run from a release build: bench_session [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "core/app/open_database.h"
#include "core/app/repair_database.h"
#include "core/app/session.h"
#include "core/db/transaction.h"

namespace {

constexpr int kAthletes = 20000;
constexpr int kMeets = 400;
constexpr int kResults = 400000;

namespace fs = std::filesystem;

// A program home and a club database with a few seasons of results, built once per run.
struct LargeClub {
    fs::path folder = fs::temp_directory_path() / ("sk-bench-session-" + std::to_string(std::random_device{}()));
    fs::path master = folder / "master.mdb";
    fs::path work = folder / "club.mdb";

    LargeClub() {
        fs::create_directories(folder / "home");
        setenv("STRIDEKEEPER_HOME", (folder / "home").c_str(), 1);
        sk::createDatabase(master);
        sk::Database& db = sk::session().db();
        std::mt19937 random(42);
        sk::Transaction transaction(db);
        db.exec("INSERT INTO TEAM (TCode, TName) VALUES ('CLUB', 'Club')");
        auto athlete = db.prepare("INSERT INTO ATHLETE (Athlete, Team, Last, First, Sex) VALUES (?, 1, ?, ?, ?)");
        for (int i = 1; i <= kAthletes; ++i) {
            athlete.reset();
            athlete.bindAll(i, "Last" + std::to_string(i), "First" + std::to_string(i), i % 2 ? "M" : "F");
            athlete.execute();
        }
        auto meet = db.prepare("INSERT INTO MEET (MEET, MNAME, START) VALUES (?, ?, '2020-04-01')");
        for (int i = 1; i <= kMeets; ++i) {
            meet.reset();
            meet.bindAll(i, "Meet " + std::to_string(i));
            meet.execute();
        }
        auto result = db.prepare("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, EVENT, MTEVENT, SORT_ID) "
                                 "VALUES (?, ?, 'I', 1, ?, 'F', ?, ?, ?)");
        for (int i = 0; i < kResults; ++i) {
            const int event = 1 + static_cast<int>(random() % 32);
            const int score = event > 22 ? -static_cast<int>(random() % 800000) : 1000 + static_cast<int>(random() % 60000);
            result.reset();
            result.bindAll(1 + i % kMeets, 1 + static_cast<int>(random() % kAthletes), score, event, i, score);
            result.execute();
        }
        transaction.commit();
        sk::session().reset();
    }
    ~LargeClub() {
        sk::session().reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    void freshCopy() const { fs::copy_file(master, work, fs::copy_options::overwrite_existing); }
};

const LargeClub& club() {
    static const LargeClub instance;
    return instance;
}

void BM_OpenSequence(benchmark::State& state) {
    club().freshCopy();
    for (auto _ : state) {
        benchmark::DoNotOptimize(sk::openDatabase(club().work));
        sk::CloseCurrentDB();
    }
}
BENCHMARK(BM_OpenSequence)->Unit(benchmark::kMillisecond);

void BM_RepairDB(benchmark::State& state) {
    const auto plenty = [](const fs::path&) { return std::uintmax_t{1} << 40; };
    for (auto _ : state) {
        state.PauseTiming();
        club().freshCopy();
        sk::openDatabase(club().work);
        state.ResumeTiming();
        benchmark::DoNotOptimize(sk::RepairDB(true, plenty));
        state.PauseTiming();
        sk::session().reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RepairDB)->Unit(benchmark::kMillisecond);

// The engine alone: compacting the same file into a new one.
void BM_EngineCompaction(benchmark::State& state) {
    club().freshCopy();
    const auto target = club().folder / "compacted.mdb";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(target);
        auto db = sk::Database::open(club().work, sk::session().password());
        state.ResumeTiming();
        db.compactInto(target);
    }
}
BENCHMARK(BM_EngineCompaction)->Unit(benchmark::kMillisecond);

}  // namespace
