// Reports: 10,000 detail rows of a scratch table laid out after the shipped roster template and
// written as PDF, with the fonts the program paints with.
// Run from a release build: bench_reports [--benchmark_filter=...]

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "core/db/database.h"
#include "core/reports/compose_report.h"
#include "render/report_fonts.h"
#include "render/report_painter.h"
#include "support/bench_folder.h"
#include "support/figures.h"

namespace {

constexpr int kRows = 10000;
constexpr int kTeams = 25;

struct FilledReportDatabase {
    sk::bench::BenchFolder folder{"reports"};
    sk::Database db = sk::Database::create(folder / "reports.db");

    FilledReportDatabase() {
        sk::render::ensureGuiApplication();
        db.exec("CREATE TABLE RATHINFO (TEAM TEXT, TNAME TEXT, NAME TEXT, LAST TEXT, FIRST TEXT, INITIAL TEXT, SEX TEXT, "
                "AGE INTEGER, BIRTH TEXT, CLASS TEXT, GROUPCODES TEXT, ID_NO TEXT, INACTIVE INTEGER)");
        db.exec("CREATE TABLE RPTWINSK (Title TEXT, header1 TEXT, header2 TEXT, TeamLine TEXT)");
        db.exec("INSERT INTO RPTWINSK VALUES ('Team Roster', 'Northside Striders Athletics', 'Spring Season', 'All Teams')");
        db.exec("BEGIN");
        auto insert = db.prepare("INSERT INTO RATHINFO VALUES (?, ?, ?, ?, ?, 'Q', ?, ?, ?, '11', 'SPR', ?, ?)");
        for (int i = 0; i < kRows; ++i) {
            const std::string last = fmt::format("Runner{}", i), first = fmt::format("Alex{}", i % 97);
            insert.reset();
            insert.bindAll(fmt::format("T{}", i % kTeams), fmt::format("Team number {}", i % kTeams),
                           last + ", " + first + " Q", last, first, i % 2 ? "F" : "M", 10 + i % 9,
                           fmt::format("2011-0{}-15", 1 + i % 9), fmt::format("ID{}", 100000 + i), i % 13 == 0 ? 1 : 0);
            insert.execute();
        }
        db.exec("COMMIT");
    }
};

FilledReportDatabase& filled() {
    static FilledReportDatabase instance;
    return instance;
}

void BM_ReportPdf(benchmark::State& state) {
    auto& data = filled();
    const sk::render::QtTextMetrics metrics;
    std::size_t pages = 0;
    for (auto _ : state) {
        auto composed = sk::reports::composeReport(data.db, {"TFRoster.rpt"}, metrics);
        if (!composed.document) {
            state.SkipWithError(composed.error.c_str());
            return;
        }
        pages = composed.document->pages.size();
        if (auto error = sk::render::writePdf(*composed.document, data.folder / "roster.pdf")) {
            state.SkipWithError(error->c_str());
            return;
        }
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);
SK_BENCH_PER_CPU_SECOND("report-pdf pages per cpu second", "BM_ReportPdf", "pages");

}  // namespace

int main(int argc, char** argv) { return sk::bench::runBenchmarks(argc, argv); }
