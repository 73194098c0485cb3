// Reading and showing marks: the work done for every cell typed, every line imported and every
// mark printed. Run from a release build: bench_marks [--benchmark_filter=...]
//
// Figures printed at the end:
//   parsemark-1M cpu seconds      reading 1,000,000 mixed typed marks
//   parsemark-vs-strtod ratio     the same texts read by the C library as plain numbers
//   formatmark-vs-snprintf ratio  the same marks printed by the C library as plain numbers

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/domain/marks.h"
#include "support/figures.h"
#include "support/typed_marks.h"

namespace {

constexpr std::size_t kMarks = 1'000'000;

const std::vector<sk::bench::TypedMark>& typed() {
    static const auto marks = sk::bench::typedMarks(kMarks, 2024);
    return marks;
}

void BM_ParseMark1M(benchmark::State& state) {
    const auto& marks = typed();
    for (auto _ : state)
        for (const auto& t : marks) benchmark::DoNotOptimize(sk::ParseMark(t.text, t.event, t.distance, t.unit));
    state.SetItemsProcessed(state.iterations() * std::int64_t(marks.size()));
}
BENCHMARK(BM_ParseMark1M)->Unit(benchmark::kMillisecond);

// The floor: the C library reading the same texts as plain numbers, with no rules at all.
void BM_Strtod1M(benchmark::State& state) {
    const auto& marks = typed();
    for (auto _ : state)
        for (const auto& t : marks) benchmark::DoNotOptimize(std::strtod(t.text.c_str(), nullptr));
    state.SetItemsProcessed(state.iterations() * std::int64_t(marks.size()));
}
BENCHMARK(BM_Strtod1M)->Unit(benchmark::kMillisecond);

void BM_FormatMark1M(benchmark::State& state) {
    const auto& marks = typed();
    for (auto _ : state)
        for (const auto& t : marks) benchmark::DoNotOptimize(sk::FormatMark(t.expected, t.event, t.unit));
    state.SetItemsProcessed(state.iterations() * std::int64_t(marks.size()));
}
BENCHMARK(BM_FormatMark1M)->Unit(benchmark::kMillisecond);

void BM_Snprintf1M(benchmark::State& state) {
    const auto& marks = typed();
    char text[32];
    for (auto _ : state)
        for (const auto& t : marks) {
            std::snprintf(text, sizeof text, "%.2f", t.expected / 100.0);
            benchmark::DoNotOptimize(text);
        }
    state.SetItemsProcessed(state.iterations() * std::int64_t(marks.size()));
}
BENCHMARK(BM_Snprintf1M)->Unit(benchmark::kMillisecond);

SK_BENCH_CPU_SECONDS("parsemark-1M cpu seconds", "BM_ParseMark1M");
SK_BENCH_RATIO("parsemark-vs-strtod ratio", "BM_ParseMark1M", "BM_Strtod1M");
SK_BENCH_RATIO("formatmark-vs-snprintf ratio", "BM_FormatMark1M", "BM_Snprintf1M");

}  // namespace

int main(int argc, char** argv) { return sk::bench::runBenchmarks(argc, argv); }
