#pragma once
// The figures a benchmark program prints after its table: the ratio of the program's time to the
// engine's time on the same work, and single times, as "name: value" lines that the README quotes.
//
//   SK_BENCH_RATIO("rerank-all-changed ratio", "BM_AddRankAllChanged", "BM_EngineRankAllChanged");
//   int main(int argc, char** argv) { return sk::bench::runBenchmarks(argc, argv); }

#include <string>

namespace sk::bench {

// CPU time suits work done on this one thread (it counts little of what other programs on a
// shared machine do); real time suits work that waits for the disk.
enum class Clock { Cpu, Real };

// The time of `ours` divided by that of `engine` (per iteration, over every repetition run).
bool addRatio(std::string line, std::string ours, std::string engine, Clock clock = Clock::Cpu);

// The CPU seconds of one iteration of `benchmark`.
bool addCpuSeconds(std::string line, std::string benchmark);

// How many of what the counter `counter` of `benchmark` counts per iteration are done per second
// of CPU (pages laid out and written, for example).
bool addPerCpuSecond(std::string line, std::string benchmark, std::string counter);

// Runs the benchmarks the command line selects, then prints every figure whose benchmarks ran.
int runBenchmarks(int argc, char** argv);

}  // namespace sk::bench

#define SK_BENCH_CONCAT2(a, b) a##b
#define SK_BENCH_CONCAT(a, b) SK_BENCH_CONCAT2(a, b)
#define SK_BENCH_RATIO(line, ...) \
    static const bool SK_BENCH_CONCAT(skFigure, __LINE__) = ::sk::bench::addRatio(line, __VA_ARGS__)
#define SK_BENCH_PER_CPU_SECOND(line, benchmark, counter) \
    static const bool SK_BENCH_CONCAT(skFigure, __LINE__) = ::sk::bench::addPerCpuSecond(line, benchmark, counter)
#define SK_BENCH_CPU_SECONDS(line, benchmark) \
    static const bool SK_BENCH_CONCAT(skFigure, __LINE__) = ::sk::bench::addCpuSeconds(line, benchmark)
