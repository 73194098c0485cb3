// The data work behind the options: recalculating the keys of every hand-timed result after the
// hand-timing adjustments change (against the engine running the three band statements itself),
// and the structure update every open runs on a database that is already up to date.
// Run from a release build: bench_options [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "core/app/open_database.h"
#include "core/app/session.h"
#include "core/db/transaction.h"
#include "core/domain/hand_time_keys.h"
#include "core/schema/structure_update.h"

namespace {

constexpr int kResults = 400000;

namespace fs = std::filesystem;

// A club database with a few seasons of races, about a third of them hand-timed, built once.
struct LargeClub {
    fs::path folder = fs::temp_directory_path() / ("sk-bench-options-" + std::to_string(std::random_device{}()));
    fs::path file = folder / "club.mdb";

    LargeClub() {
        fs::create_directories(folder / "home");
        setenv("STRIDEKEEPER_HOME", (folder / "home").c_str(), 1);
        sk::createDatabase(file);
        sk::Database& db = sk::session().db();
        std::mt19937 random(42);
        constexpr int kDistances[] = {100, 200, 300, 400, 800, 1500, 5000, 0};
        sk::Transaction transaction(db);
        auto result = db.prepare("INSERT INTO RESULT (MEET, ATHLETE, I_R, TEAM, SCORE, F_P, DISTANCE, EVENT, MTEVENT, "
                                 "TIMING, SORT_ID) VALUES (?, ?, 'I', 1, ?, 'F', ?, ?, ?, ?, ?)");
        for (int i = 0; i < kResults; ++i) {
            const int distance = kDistances[random() % 8];
            const int event = distance == 0 ? 11 : distance <= 400 ? 1 : 2;
            const int score = distance == 0 ? -static_cast<int>(random() % 800) : 1000 + static_cast<int>(random() % 60000);
            result.reset();
            result.bindAll(1 + i % 400, 1 + i, score, distance, event, i, random() % 3 == 0 ? "H" : "A", score);
            result.execute();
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

void BM_RecalculateHandTimedKeys(benchmark::State& state) {
    sk::Database& db = club();
    int adjustment = 20;
    for (auto _ : state) {
        sk::Transaction transaction(db);
        sk::RecalculateHandTimedKeys(db, {++adjustment, 14, 0});
        transaction.commit();
    }
    state.SetItemsProcessed(state.iterations() * kResults);
}
BENCHMARK(BM_RecalculateHandTimedKeys)->Unit(benchmark::kMillisecond);

// The engine's own best: one statement per distance band.
void BM_HandTimedKeysByBandStatements(benchmark::State& state) {
    sk::Database& db = club();
    int adjustment = 20;
    for (auto _ : state) {
        sk::Transaction transaction(db);
        db.exec("UPDATE RESULT SET SORT_ID = SCORE + ? WHERE DISTANCE < 200 AND DISTANCE > 0 AND TIMING = 'H' "
                "AND EVENT <> 3",
                ++adjustment);
        db.exec("UPDATE RESULT SET SORT_ID = SCORE + ? WHERE DISTANCE >= 200 AND DISTANCE <= 400 AND TIMING = 'H' "
                "AND EVENT <> 3",
                14);
        db.exec("UPDATE RESULT SET SORT_ID = SCORE + ? WHERE (DISTANCE > 400 OR EVENT = 3) AND DISTANCE > 0 "
                "AND TIMING = 'H'",
                0);
        transaction.commit();
    }
    state.SetItemsProcessed(state.iterations() * kResults);
}
BENCHMARK(BM_HandTimedKeysByBandStatements)->Unit(benchmark::kMillisecond);

// What every open of an up-to-date database pays for the structure update.
void BM_StructureUpdateOfACurrentDatabase(benchmark::State& state) {
    sk::Database& db = club();
    for (auto _ : state) benchmark::DoNotOptimize(sk::RunStructureUpdate(db));
}
BENCHMARK(BM_StructureUpdateOfACurrentDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
