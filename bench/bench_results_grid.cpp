// Typing a meet's results into the results-by-event grid: 20 events of 12 athletes each, every
// mark typed as a person types it (the keys of the mark, then Enter), in an offscreen window.
// Run from a release build: QT_QPA_PLATFORM=offscreen bench_results_grid
//
// Figures printed at the end (CPU time of this one thread):
//   results-grid-240-cells cpu seconds    the 240 marks typed into the grid
//   results-store-240-cells cpu seconds   the same 240 marks stored through the store operation
//                                         alone (the re-ranks included): the grid's own cost is the
//                                         difference

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/open_database.h"
#include "core/app/options.h"
#include "core/app/session.h"
#include "core/domain/meet_events.h"
#include "core/domain/results_entry.h"
#include "gui/recording/event_results_window.h"
#include "support/bench_folder.h"
#include "support/figures.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEvents = 20;
constexpr int kAthletes = 12;

// A fresh database with one meet of 20 sprint events, each with 12 entered athletes.
struct Meet {
    std::int64_t meet = 0;
    std::vector<std::int64_t> events;
    std::vector<std::vector<std::int64_t>> athletes;  // by event
};

Meet freshMeet(const fs::path& file) {
    sk::CloseCurrentDB();
    fs::remove(file);
    if (!sk::createDatabase(file)) throw std::runtime_error("create");
    sk::Database& db = sk::session().db();
    Meet m;
    db.exec("BEGIN");
    db.exec("INSERT INTO TEAM (TCode, TName) VALUES ('NOR', 'North')");
    const auto team = db.lastInsertId();
    db.exec("INSERT INTO MEET (MNAME, START, AGEGROUPS) VALUES ('Bench', '2024-05-18', 'A')");
    m.meet = db.lastInsertId();
    for (int e = 0; e < kEvents; ++e) {
        sk::MeetEvent row;
        row.meet = m.meet;
        row.number = e + 1;
        row.event = 1;
        row.distance = 100;
        row.sex = "M";
        row.loHi = 99;
        m.events.push_back(sk::insertMeetEvent(db, sk::EventSide::Results, row));
        auto& entered = m.athletes.emplace_back();
        for (int a = 0; a < kAthletes; ++a) {
            db.exec("INSERT INTO ATHLETE (Team, Last, First, Sex, Birth) VALUES (?, ?, ?, 'M', '2008-01-01')", team,
                    "Runner" + std::to_string(e * kAthletes + a), "A");
            entered.push_back(db.lastInsertId());
        }
    }
    db.exec("COMMIT");
    return m;
}

std::string markOf(int row) { return std::to_string(10 + row / 10) + "." + std::to_string(10 + (row * 7) % 90); }

struct Bench {
    sk::bench::BenchFolder folder{"results-grid"};
    fs::path file = folder / "meet.mdb";
};

Bench& bench() {
    static Bench instance;
    return instance;
}

// Types one mark into the current cell as a person does: the first key opens the editor, the rest
// go into it, Enter stores and moves down; then control goes back to the event loop, as between a
// person's key strokes. False when no editor opened.
bool typeMark(sk::gui::RecordingGrid* grid, const QString& typed) {
    QTest::keyClicks(grid, typed.left(1));
    QLineEdit* editor = grid->openEditor();
    if (!editor) return false;
    QTest::keyClicks(editor, typed.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    return true;
}

void BM_TypeIntoGrid(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const Meet m = freshMeet(bench().file);
        sk::gui::EventResultsWindow window(m.meet);
        window.show();
        state.ResumeTiming();
        for (int e = 0; e < kEvents; ++e) {
            window.chooseEvent(m.events[static_cast<std::size_t>(e)]);
            for (int a = 0; a < kAthletes; ++a)
                window.addAthlete(QStringLiteral("Runner%1, A").arg(e * kAthletes + a));
            auto* grid = window.grid();
            const int mark = grid->gridModel()->columnIndex(QStringLiteral("mark"));
            grid->setCurrentIndex(grid->gridModel()->index(0, mark));
            for (int row = 0; row < kAthletes; ++row)
                if (!typeMark(grid, QString::fromStdString(markOf(row)))) {
                    state.SkipWithError("no editor opened");
                    return;
                }
        }
        state.PauseTiming();
        if (sk::session().db().scalarInt("SELECT count(*) FROM RESULT") != kEvents * kAthletes) {
            // Timing stays paused: a skipped run may neither pause nor resume it again.
            state.SkipWithError("not every mark was stored");
            return;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypeIntoGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StoreOnly(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const Meet m = freshMeet(bench().file);
        sk::Database& db = sk::session().db();
        const auto team = db.scalarInt("SELECT Team FROM TEAM").value_or(0);
        state.ResumeTiming();
        for (int e = 0; e < kEvents; ++e)
            for (int row = 0; row < kAthletes; ++row) {
                const sk::ResultTarget target{.meet = m.meet, .team = team,
                                              .athlete = m.athletes[static_cast<std::size_t>(e)][static_cast<std::size_t>(row)],
                                              .meetEvent = m.events[static_cast<std::size_t>(e)]};
                if (!sk::EnterTypedResult(db, target, markOf(row), sk::options().handTiming())) {
                    state.SkipWithError("a mark was refused");
                    return;
                }
            }
    }
}
BENCHMARK(BM_StoreOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

SK_BENCH_CPU_SECONDS("results-grid-240-cells cpu seconds", "BM_TypeIntoGrid");
SK_BENCH_CPU_SECONDS("results-store-240-cells cpu seconds", "BM_StoreOnly");

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    return sk::bench::runBenchmarks(argc, argv);
}
