#pragma once
// Runs the benchmarks of a program and prints how a measured path compares with its baseline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bench {

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Prints as usual and keeps each benchmark's real time per iteration, one per repetition.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, so a saved run reads cleanly.
    TimesReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                repetitions[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
                realTimes[run.benchmark_name()] = Median(repetitions[run.benchmark_name()]);
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> realTimes;   // the median over repetitions
    std::map<std::string, std::vector<double>> repetitions;
};

struct Ratio {
    const char* label;      // "prefs set / raw upsert"
    const char* measured;   // benchmark names
    const char* baseline;
    double goal;
};

// Runs the program's benchmarks. With `repetitions`, each runs that many times, interleaved in
// random order with the others so drift on a busy machine falls on all alike (the command line may
// override it). Null when the command line holds something unknown.
inline std::unique_ptr<TimesReporter> RunBenchmarks(int argc, char** argv, int repetitions = 0) {
    std::vector<std::string> defaults;
    if (repetitions > 1)
        defaults = {"--benchmark_repetitions=" + std::to_string(repetitions), "--benchmark_enable_random_interleaving=true"};
    std::vector<char*> args(argv, argv + argc);
    for (auto& d : defaults) args.insert(args.begin() + 1, d.data());   // ahead of the user's flags
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return nullptr;
    auto reporter = std::make_unique<TimesReporter>();
    benchmark::RunSpecifiedBenchmarks(reporter.get());
    benchmark::Shutdown();
    return reporter;
}

// A ratio is the median of the per-repetition ratios.
inline int RunAndPrintRatios(int argc, char** argv, const std::vector<Ratio>& ratios, int repetitions = 0) {
    auto run = RunBenchmarks(argc, argv, repetitions);
    if (!run) return 1;
    const TimesReporter& reporter = *run;
    for (auto& r : ratios) {
        auto m = reporter.repetitions.find(r.measured);
        auto b = reporter.repetitions.find(r.baseline);
        if (m == reporter.repetitions.end() || b == reporter.repetitions.end()) {
            std::printf("%s: not measured (run both benchmarks)\n", r.label);
            continue;
        }
        std::vector<double> each;
        for (size_t i = 0; i < m->second.size() && i < b->second.size(); ++i)
            if (b->second[i] > 0) each.push_back(m->second[i] / b->second[i]);
        if (each.empty()) {
            std::printf("%s: not measured (the baseline took no time)\n", r.label);
            continue;
        }
        const double ratio = Median(each);
        std::printf("%s: %.2fx (goal <= %.1fx, median of %zu)%s\n", r.label, ratio, r.goal, each.size(),
                    ratio <= r.goal ? "" : " MISSED");
    }
    return 0;
}

}  // namespace bench
