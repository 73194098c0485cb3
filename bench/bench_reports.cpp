// Reports: 10,000 detail rows of a scratch table laid out after the shipped roster template and
// written as PDF, with the fonts the program paints with; and the top marks report over a club's
// whole history (1,000,000 results): its data step against one statement of the engine that
// computes the same rows, and the time to the finished PDF.
// Run from a release build: SK_BENCH_DB=ranked.mdb bench_reports [--benchmark_filter=...]
// (without SK_BENCH_DB the large club is generated first, which takes a while).

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

#include "core/app/open_database.h"
#include "core/app/options.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/db/database.h"
#include "core/domain/standard_files.h"
#include "core/reports/compose_report.h"
#include "core/reports/report_run.h"
#include "core/reports/top_marks_report.h"
#include "render/report_fonts.h"
#include "render/report_painter.h"
#include "support/bench_folder.h"
#include "support/figures.h"
#include "support/team_generator.h"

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

// Answers Yes to the best-only question and shows nothing.
class YesUi final : public sk::Ui {
public:
    void message(std::string_view, std::string_view, sk::Icon) override {}
    sk::Answer ask(std::string_view, std::string_view, sk::Buttons, sk::Icon) override { return sk::Answer::Yes; }
    void status(std::string_view) override {}
    bool progress(std::string_view, long long, long long) override { return true; }
};

// The large club, ranked, opened as the program opens it, with a record list and a standard file
// made from its own marks so that both columns have work.
struct Club {
    sk::bench::BenchFolder folder{"topmarks"};
    YesUi yes;
    sk::ScopedUi quiet{yes};

    Club() {
        sk::render::ensureGuiApplication();
        const auto file = folder / "club.mdb";
        if (const char* given = std::getenv("SK_BENCH_DB"))
            std::filesystem::copy_file(given, file);
        else
            sk::bench::generateTeamDatabase(file, sk::bench::TeamDbPlan::large());
        if (!sk::openDatabase(file) || !sk::session().openReportDb()) throw std::runtime_error("cannot open the club");
        auto& db = sk::session().db();
        db.exec("INSERT INTO RECNAME (Record, Descript, AgeGroups, OUTDOOR, Flag) VALUES (1, 'Club', 'O', 'O', 'C')");
        db.exec("INSERT INTO RECORDS (RECORD, LO_AGE, HI_AGE, RECTEXT, OUT_DOOR, SCORE, MARK_YM, TIMING, DISTANCE, "
                "EVENT, SEX, I_R, EVENT_YM, EV_SPEC) "
                "SELECT 1, 0, 99, 'Club record', 'O', MIN(R.SCORE), R.MARK_YD, 'A', R.DISTANCE, R.EVENT, A.Sex, 'I', "
                "R.MARK_YD, '' FROM RESULT R JOIN ATHLETE A ON A.Athlete = R.ATHLETE "
                "WHERE R.I_R = 'I' AND R.NT = 0 AND R.SCORE <> 0 AND COALESCE(R.EV_SPEC, '') = '' "
                "GROUP BY R.EVENT, R.DISTANCE, R.MARK_YD, A.Sex");
        sk::CreateStandardFile(db, {"BNCH", "Bench standards", "O", true});
        std::vector<sk::StandardRow> rows;
        {
            auto groups = db.query("SELECT R.EVENT, R.DISTANCE, R.MARK_YD, A.Sex, CAST(AVG(R.SCORE) AS INTEGER) "
                                   "FROM RESULT R JOIN ATHLETE A ON A.Athlete = R.ATHLETE "
                                   "WHERE R.I_R = 'I' AND R.NT = 0 AND R.SCORE <> 0 GROUP BY 1, 2, 3, 4");
            while (groups.step())
                rows.push_back({0, 0, 99, static_cast<sk::Mark>(groups.int64(4)),
                                static_cast<std::int32_t>(groups.int64(1)), groups.integer(0), groups.text(3), "I", "",
                                groups.text(2), 0, ""});
        }
        for (const auto& row : rows) sk::AddStandardRow(db, "BNCH", row);
        team = sk::session().teams.front().team;
    }

    sk::reports::TopMarksSelection selection() const {
        sk::reports::TopMarksSelection s;
        s.team = team;
        s.topN = 10;
        s.bestOnly = true;
        s.standards = "BNCH";
        s.recordList = 1;
        return s;
    }

    std::int64_t team = 0;
};

Club& club() {
    static Club instance;
    return instance;
}

// The whole data step: query, fill, thinning, record and standard columns, parameter row.
void BM_TopMarks(benchmark::State& state) {
    auto& c = club();
    std::int64_t rows = 0;
    for (auto _ : state) {
        if (!sk::reports::PrepareTopMarksReport(sk::session().db(), sk::session().reportDb(), c.selection(),
                                                sk::options(), sk::today())) {
            state.SkipWithError("no top marks");
            return;
        }
        rows = sk::session().reportDb().scalarInt("SELECT count(*) FROM RMEETI").value_or(0);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_TopMarks)->Unit(benchmark::kMillisecond);

// The same rows in one statement: each athlete's best mark of each event (the earlier meet among
// equal marks), then the marks ranked within their event group and sex, the top 10 with ties.
void BM_TopMarksEngine(benchmark::State& state) {
    auto& c = club();
    constexpr const char* kSql = R"(
        WITH chosen AS (
          SELECT R.RESULT, R.ATHLETE, R.EVENT, R.DISTANCE, R.SORT_ID, R.SCORE, A.Sex AS SEX, A.Last, A.First,
                 M.MNAME, M.START,
                 CASE WHEN R.DISTANCE > 0 THEN upper(trim(COALESCE(R.MARK_YD, ''))) ELSE '' END AS UNIT,
                 COALESCE(R.EV_SPEC, '') AS SPEC
          FROM RESULT R JOIN ATHLETE A ON A.Athlete = R.ATHLETE JOIN MTEVENT E ON E.MTEVENT = R.MTEVENT
          JOIN MEET M ON M.MEET = R.MEET
          WHERE A.Team = ?1 AND (A.Sex = E.SEX OR E.SEX = 'X') AND R.I_R = 'I' AND COALESCE(R.NT, 0) = 0
            AND COALESCE(R.SCORE, 0) <> 0 AND COALESCE(A.Inactive, 0) = 0),
        best AS (
          SELECT *, row_number() OVER (PARTITION BY ATHLETE, EVENT, DISTANCE, UNIT, SPEC ORDER BY SORT_ID, START) AS OWN
          FROM chosen),
        ranked AS (
          SELECT *, rank() OVER (PARTITION BY EVENT, DISTANCE, UNIT, SPEC, SEX ORDER BY SORT_ID) AS PLACE
          FROM best WHERE OWN = 1)
        SELECT RESULT, ATHLETE, Last, First, EVENT, DISTANCE, UNIT, SPEC, SEX, SORT_ID, SCORE, MNAME, START
        FROM ranked WHERE PLACE <= 10 ORDER BY SEX, EVENT, DISTANCE, UNIT, SPEC, SORT_ID, START)";
    std::int64_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        auto st = sk::session().db().query(kSql, c.team);
        while (st.step()) {
            benchmark::DoNotOptimize(st.text(2));
            ++rows;
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_TopMarksEngine)->Unit(benchmark::kMillisecond);
SK_BENCH_RATIO("topmarks-1M ratio", "BM_TopMarks", "BM_TopMarksEngine");

// From the selection to the finished PDF: the data step, the layout and the painting.
void BM_TopMarksPdf(benchmark::State& state) {
    auto& c = club();
    const sk::render::QtTextMetrics metrics;
    std::size_t pages = 0;
    for (auto _ : state) {
        auto choice = sk::reports::PrepareTopMarksReport(sk::session().db(), sk::session().reportDb(), c.selection(),
                                                         sk::options(), sk::today());
        auto document = choice ? sk::reports::RunReport(sk::session().reportDb(), *choice, metrics) : std::nullopt;
        if (!document || sk::render::writePdf(*document, c.folder / "topmarks.pdf")) {
            state.SkipWithError("no top marks PDF");
            return;
        }
        pages = document->pages.size();
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_TopMarksPdf)->Unit(benchmark::kMillisecond);
SK_BENCH_CPU_SECONDS("topmarks-1M pdf seconds", "BM_TopMarksPdf");

}  // namespace

int main(int argc, char** argv) { return sk::bench::runBenchmarks(argc, argv); }
