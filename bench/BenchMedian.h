#pragma once
// Keeps the time of every repetition of each benchmark, so a ratio can be taken from medians of
// repetitions run interleaved rather than from whichever ran last.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"

namespace bench {

class MedianReporter : public TimesReporter {
public:
    // Keyed by the registered name with its arguments ("EngineStep/1000"), without iteration counts.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                std::string name = run.run_name.function_name;
                if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
                times[name].push_back(run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit));
            }
        TimesReporter::ReportRuns(runs);
    }

    // Real time per iteration in nanoseconds, the median of its repetitions; 0 when it never ran.
    double Median(const std::string& name) const {
        auto it = times.find(name);
        if (it == times.end() || it->second.empty()) return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }

    std::map<std::string, std::vector<double>> times;
};

}  // namespace bench
