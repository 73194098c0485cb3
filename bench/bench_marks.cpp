// Reading and showing marks: the work done for every cell typed and every mark printed.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/domain/marks.h"

namespace {

struct Typed {
    const char* text;
    int event;
    int distance;
    const char* unit;
};

const std::vector<Typed> kTyped = {
    {"10.5", 1, 100, "M"},     {"10.51h", 1, 100, "M"},    {"4:05.3", 2, 1500, "M"}, {"2:15:07.1", 8, 42195, "M"},
    {"5.25", 11, 0, "M"},      {"12-6.25", 11, 0, "E"},    {"120625", 13, 0, "E"},   {"7012", 23, 0, "M"},
    {"DQ", 1, 100, "M"},       {"X10.5", 1, 100, "M"},
};

void BM_ParseMark(benchmark::State& state) {
    for (auto _ : state) {
        for (const Typed& t : kTyped) benchmark::DoNotOptimize(sk::ParseMark(t.text, t.event, t.distance, t.unit));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTyped.size()));
}
BENCHMARK(BM_ParseMark);

struct Stored {
    sk::Mark mark;
    int event;
    const char* unit;
};

const std::vector<Stored> kStored = {
    {1052, 1, "M"},   {6532, 2, "M"},    {810710, 8, "M"}, {-525, 11, "M"}, {-15025, 11, "E"},
    {-95, 9, "M"},    {-700000, 23, "M"}, {0, 1, "M"},     {0, 19, "M"},    {-30000, 13, "M"},
};

void BM_FormatMark(benchmark::State& state) {
    for (auto _ : state) {
        for (const Stored& s : kStored) benchmark::DoNotOptimize(sk::FormatMark(s.mark, s.event, s.unit));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kStored.size()));
}
BENCHMARK(BM_FormatMark);

}  // namespace
