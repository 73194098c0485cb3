/*
 * Collects figure requests at static-initialisation time and prints them after the benchmark run.
 * The SK_BENCH_ macros call the add functions, which append to a list held in a function-local
 * static, so the list exists whichever translation unit starts first. runBenchmarks runs the
 * selected benchmarks through CollectingReporter, which sums times per benchmark function name. It
 * then turns each figure into a ratio, a time or a rate.
 */
#include "figures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace sk::bench {
namespace {

struct Figure {
    std::string line, ours, engine;  // engine empty: a time, not a ratio
    Clock clock = Clock::Cpu;
    std::string counter{};           // set: that counter per second of CPU
};

std::vector<Figure>& figures() {
    static std::vector<Figure> list;
    return list;
}

// Shows the usual table and keeps the times per iteration of every run, by benchmark name.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Only completed iteration runs are summed; aggregate rows such as the mean would
            // otherwise count the same time again.
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            Sum& sum = seconds[run.run_name.function_name];
            sum.cpu += run.cpu_accumulated_time;
            sum.real += run.real_accumulated_time;
            sum.iterations += double(run.iterations);
            // Each run overwrites the counter, so the last repetition's value is the one used.
            for (const auto& [name, counter] : run.counters) sum.counters[name] = counter.value;
        }
    }

    struct Sum {
        double cpu = 0, real = 0, iterations = 0;
        std::map<std::string, double> counters;  // of the last run
    };
    std::map<std::string, Sum> seconds;
};

}  // namespace

bool addRatio(std::string line, std::string ours, std::string engine, Clock clock) {
    figures().push_back({std::move(line), std::move(ours), std::move(engine), clock});
    // The bool exists only so that a macro can initialise a static with the call.
    return true;
}

bool addCpuSeconds(std::string line, std::string benchmark) {
    // The empty engine name makes runBenchmarks divide by 1.0, so the figure is plain seconds per
    // iteration.
    figures().push_back({std::move(line), std::move(benchmark), {}});
    return true;
}

bool addPerCpuSecond(std::string line, std::string benchmark, std::string counter) {
    figures().push_back({std::move(line), std::move(benchmark), {}, Clock::Cpu, std::move(counter)});
    return true;
}

int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto perIteration = [&](const std::string& name, Clock clock) -> double {
        const auto it = reporter.seconds.find(name);
        if (it == reporter.seconds.end()) return -1.0;
        // Repetitions are pooled: runs of 100 iterations taking 2.0 s and 2.2 s give 4.2 / 200 =
        // 0.021 s.
        return (clock == Clock::Cpu ? it->second.cpu : it->second.real) / it->second.iterations;
    };
    for (const Figure& f : figures()) {
        const double ours = perIteration(f.ours, f.clock);
        if (!f.counter.empty()) {
            const auto& counters = reporter.seconds[f.ours].counters;
            const auto counter = counters.find(f.counter);
            // The counter is divided by seconds per iteration: 50 pages at 0.25 s prints 200.0.
            if (ours > 0 && counter != counters.end()) std::printf("%s: %.1f\n", f.line.c_str(), counter->second / ours);
            continue;
        }
        const double engine = f.engine.empty() ? 1.0 : perIteration(f.engine, f.clock);
        // A figure whose benchmarks did not run (-1) is skipped without a line.
        if (ours < 0 || engine <= 0) continue;
        std::printf("%s: %.3f\n", f.line.c_str(), ours / engine);
    }
    return 0;
}

}  // namespace sk::bench
