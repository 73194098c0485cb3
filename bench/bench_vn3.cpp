// Interchange files: writing an export's lines, and the file check and readers an import runs
// over every line of a large file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "core/interchange/vn3_file_check.h"
#include "core/interchange/vn3_file_types.h"
#include "core/interchange/vn3_readers.h"
#include "core/interchange/vn3_writers.h"

namespace {

using namespace sk;

// The process id in the name keeps two runs at once from writing the same scratch file in the
// temporary directory.
std::filesystem::path scratchFile() {
    return std::filesystem::temp_directory_path() / ("bench_vn3_" + std::to_string(getpid()) + ".tcl");
}

// Odd numbers give men and even numbers give women; every text field carries accented letters, so
// the writers and readers handle multi-byte text.
vn3::Athlete athlete(int number) {
    vn3::Athlete a;
    a.Sex = number % 2 ? "M" : "F";
    a.AthleteNo = number;
    a.Last = "Fernández-Castellano";
    a.First = "María José";
    a.City = "Santa María de los Ángeles";
    a.Addr = "Avenida Ñuñoa 1234";
    a.EMail = "maria.jose.fernandez@correo.example";
    a.DoctorName = "Dra. Begoña Ibáñez";
    return a;
}

// Two of every three numbers give a 100 race (event 1, positive score); numbers divisible by three
// give event 11 with no distance and a negative score, e.g. 3 → EVENT 11, SCORE -525.
vn3::IndividualEvent result(int number) {
    vn3::IndividualEvent e;
    e.AthleteSex = "F";
    e.AthleteNo = number;
    e.Last = "Ferná";
    e.EventSex = "F";
    e.DISTANCE = number % 3 ? 100 : 0;
    e.EVENT = number % 3 ? 1 : 11;
    e.LO_HI = 1314;
    e.SCORE = number % 3 ? 1052 : -525;
    e.Mark_YD = "M";
    e.Timing = "A";
    e.F_P = "F";
    e.Wind = "+1.2";
    e.Place = number % 8 + 1;
    return e;
}

// A results file: per athlete the athlete lines and three results.
void writeFile(const std::filesystem::path& file, int athletes) {
    vn3::Output out(file);
    VN3A1Record(out, VN3NewHeader(vn3::kStrideKeeperResults, "Benchmark Club"));
    for (int n = 1; n <= athletes; ++n) {
        VN3AthDetailRecords(out, athlete(n));
        for (int k = 0; k < 3; ++k) {
            // Each result is written as both its first and its second line.
            VN3E1RecordResults(out, result(n + k));
            VN3E2RecordResults(out, result(n + k));
        }
    }
    out.close();
}

void BM_WriteResultsFile(benchmark::State& state) {
    const auto file = scratchFile();
    for (auto _ : state) writeFile(file, static_cast<int>(state.range(0)));
    // The line count comes from the file's size divided by the record length, e.g. a file of 100
    // records' length gives 100 lines.
    const auto lines = static_cast<std::int64_t>(std::filesystem::file_size(file) / vn3::kRecordLength);
    state.SetItemsProcessed(state.iterations() * lines);
    std::filesystem::remove(file);
}
BENCHMARK(BM_WriteResultsFile)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_CheckAndReadResultsFile(benchmark::State& state) {
    const auto file = scratchFile();
    // The file is written once, before the timed loop, so only the check and the readers are
    // measured.
    writeFile(file, static_cast<int>(state.range(0)));
    std::int64_t lines = 0;
    for (auto _ : state) {
        const auto checked = VN3FileCheck(file, vn3::ImportKind::Results);
        vn3::Athlete athlete;
        vn3::IndividualEvent event;
        for (const auto& line : checked->lines)
            benchmark::DoNotOptimize(LoadVN3AthleteRec(line, athlete) || LoadVN3EventRec(line, event));
        // Every iteration reads the same file, so the last count stands for all.
        lines = static_cast<std::int64_t>(checked->lines.size());
    }
    state.SetItemsProcessed(state.iterations() * lines);
    std::filesystem::remove(file);
}
BENCHMARK(BM_CheckAndReadResultsFile)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
