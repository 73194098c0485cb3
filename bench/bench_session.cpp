// Creating, opening and repairing a Team database, each against the engine doing the same work on
// its own. Run from a release build: bench_session [--benchmark_filter=...]
//
// Figures printed at the end (real time: this work waits for the disk):
//   create-vs-engine ratio   a new database created and opened once, against the engine writing
//                            the same tables, indexes and rows in one transaction
//   open-vs-engine ratio     the full open sequence of a large club database, against the engine
//                            opening the file and reading the code and team lists
//   repair-vs-engine ratio   the repair of that database, against the engine compacting it
// Both sides of create and open include the password check the program makes on every open
// (BM_PasswordCheck shows what one costs).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/open_database.h"
#include "core/app/repair_database.h"
#include "core/app/session.h"
#include "core/util/password_hash.h"
#include "support/bench_folder.h"
#include "support/figures.h"
#include "support/team_generator.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kClubResults = 400'000;

// A program home and a large club database, built once per run.
struct Club {
    sk::bench::BenchFolder folder{"session"};
    fs::path master = folder / "master.mdb";
    fs::path work = folder / "club.mdb";

    Club() {
        auto plan = sk::bench::TeamDbPlan::large();
        plan.results = kClubResults;
        sk::bench::generateTeamDatabase(master, plan);
    }
    void freshCopy() const { fs::copy_file(master, work, fs::copy_options::overwrite_existing); }
};

const Club& club() {
    static const Club instance;
    return instance;
}

// The engine's C interface, without the program's layer.
struct EngineFile {
    sqlite3* handle = nullptr;
    EngineFile(const fs::path& file, int flags) {
        if (sqlite3_open_v2(file.c_str(), &handle, flags, nullptr) != SQLITE_OK) throw std::runtime_error("open");
    }
    ~EngineFile() { sqlite3_close_v2(handle); }
    void exec(const std::string& sql) const {
        if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(handle));
    }
    // Steps through a query, handing each row's statement to `row`.
    template <typename Row>
    void each(const std::string& sql, Row row) const {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) row(st);
        sqlite3_finalize(st);
    }
};

// What a new Team database holds after its first open, as one script for the engine: the
// statements of its tables and indexes, and every row as the engine hands it out.
struct NewDatabase {
    std::string script = "BEGIN;";

    explicit NewDatabase(const fs::path& file) {
        if (!sk::createDatabase(file)) throw std::runtime_error("create");
        sk::CloseCurrentDB();
        EngineFile db(file, SQLITE_OPEN_READONLY);
        std::vector<std::string> tables;
        db.each("SELECT sql, type, name FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid", [&](sqlite3_stmt* st) {
            script += text(st, 0) + ";";
            if (text(st, 1) == "table") tables.push_back(text(st, 2));
        });
        for (const std::string& table : tables)
            db.each("SELECT * FROM \"" + table + "\"", [&](sqlite3_stmt* st) {
                script += "INSERT INTO \"" + table + "\" VALUES (";
                for (int c = 0; c < sqlite3_column_count(st); ++c) script += (c ? "," : "") + literal(st, c);
                script += ");";
            });
        script += "COMMIT;";
        fs::remove(file);
    }

    static std::string text(sqlite3_stmt* st, int column) {
        const auto* value = sqlite3_column_text(st, column);
        return value ? reinterpret_cast<const char*>(value) : "";
    }
    static std::string literal(sqlite3_stmt* st, int column) {
        switch (sqlite3_column_type(st, column)) {
        case SQLITE_NULL: return "NULL";
        case SQLITE_TEXT: {
            std::string quoted = "'";
            for (char c : text(st, column)) quoted += c == '\'' ? std::string("''") : std::string(1, c);
            return quoted + "'";
        }
        default: return text(st, column);
        }
    }
};

const NewDatabase& newDatabase() {
    static const NewDatabase instance(club().folder / "template.mdb");
    return instance;
}

void BM_CreateDatabase(benchmark::State& state) {
    const auto file = club().folder / "created.mdb";
    for (auto _ : state) {
        if (!sk::createDatabase(file)) state.SkipWithError("the database was not created");
        sk::CloseCurrentDB();
        state.PauseTiming();
        fs::remove(file);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateDatabase)->Unit(benchmark::kMillisecond);

void BM_EngineCreate(benchmark::State& state) {
    const auto file = club().folder / "engine-created.mdb";
    const std::string& script = newDatabase().script;
    for (auto _ : state) {
        EngineFile(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE).exec(script);
        state.PauseTiming();
        fs::remove(file);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EngineCreate)->Unit(benchmark::kMillisecond);

void BM_OpenSequence(benchmark::State& state) {
    club().freshCopy();
    for (auto _ : state) {
        if (!sk::openDatabase(club().work)) state.SkipWithError("the database did not open");
        sk::CloseCurrentDB();
    }
}
BENCHMARK(BM_OpenSequence)->Unit(benchmark::kMillisecond);

// The engine opening the file and reading what the program keeps in memory of it.
void BM_EngineOpen(benchmark::State& state) {
    club().freshCopy();
    const std::string password = sk::session().password();
    for (auto _ : state) {
        EngineFile db(club().work, SQLITE_OPEN_READWRITE);
        std::string stored;
        db.each("SELECT value FROM __stridekeeper WHERE key = 'password'", [&](sqlite3_stmt* st) {
            stored = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        });
        benchmark::DoNotOptimize(sk::verifyPassword(password, stored));
        std::size_t rows = 0;
        db.each("SELECT Abbr, \"Desc\", Type FROM CODE ORDER BY Type, Abbr", [&](sqlite3_stmt*) { ++rows; });
        db.each("SELECT Team, TCode, TName, Short, TType FROM TEAM ORDER BY TCode", [&](sqlite3_stmt*) { ++rows; });
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_EngineOpen)->Unit(benchmark::kMillisecond);

void BM_PasswordCheck(benchmark::State& state) {
    const std::string stored = sk::hashPassword(sk::session().password());
    for (auto _ : state) benchmark::DoNotOptimize(sk::verifyPassword(sk::session().password(), stored));
}
BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond);

void BM_RepairDB(benchmark::State& state) {
    const auto plenty = [](const fs::path&) { return std::uintmax_t{1} << 40; };
    for (auto _ : state) {
        state.PauseTiming();
        club().freshCopy();
        sk::openDatabase(club().work);
        state.ResumeTiming();
        benchmark::DoNotOptimize(sk::RepairDB(true, plenty));
        state.PauseTiming();
        sk::CloseCurrentDB();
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
        state.ResumeTiming();
        EngineFile(club().work, SQLITE_OPEN_READWRITE).exec("VACUUM INTO '" + target.string() + "'");
    }
}
BENCHMARK(BM_EngineCompaction)->Unit(benchmark::kMillisecond);

SK_BENCH_RATIO("create-vs-engine ratio", "BM_CreateDatabase", "BM_EngineCreate", sk::bench::Clock::Real);
SK_BENCH_RATIO("open-vs-engine ratio", "BM_OpenSequence", "BM_EngineOpen", sk::bench::Clock::Real);
SK_BENCH_RATIO("repair-vs-engine ratio", "BM_RepairDB", "BM_EngineCompaction", sk::bench::Clock::Real);

}  // namespace

int main(int argc, char** argv) { return sk::bench::runBenchmarks(argc, argv); }
