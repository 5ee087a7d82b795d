#pragma once
// Runs the benchmarks of a program and prints how a measured path compares with its baseline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Prints as usual and keeps each benchmark's real time per iteration for the ratio.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, so a saved run reads cleanly.
    TimesReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                realTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> realTimes;
};

struct Ratio {
    const char* label;      // "prefs set / raw upsert"
    const char* measured;   // benchmark names
    const char* baseline;
    double goal;
};

inline int RunAndPrintRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (auto& r : ratios) {
        auto m = reporter.realTimes.find(r.measured);
        auto b = reporter.realTimes.find(r.baseline);
        if (m == reporter.realTimes.end() || b == reporter.realTimes.end() || b->second <= 0) {
            std::printf("%s: not measured (run both benchmarks)\n", r.label);
            continue;
        }
        double ratio = m->second / b->second;
        std::printf("%s: %.2fx (goal <= %.1fx)%s\n", r.label, ratio, r.goal, ratio <= r.goal ? "" : " MISSED");
    }
    return 0;
}

}  // namespace bench
