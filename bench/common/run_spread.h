// Median and spread of a benchmark's repetitions, gathered from the individual runs a
// reporter sees, so that a summary does not depend on how aggregate rows are named.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct RunSpread {
    double median = 0;
    double low = 0;
    double high = 0;
    size_t count = 0;
};

inline RunSpread SpreadOf(std::vector<double> values) {
    RunSpread spread;
    if (values.empty()) return spread;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    spread.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    spread.low = values.front();
    spread.high = values.back();
    spread.count = n;
    return spread;
}

// "median (low-high)" with the given number of decimals.
inline std::string FormatSpread(const RunSpread& s, int decimals) {
    char text[96];
    std::snprintf(text, sizeof text, "%.*f (%.*f-%.*f)", decimals, s.median, decimals, s.low,
                  decimals, s.high);
    return text;
}

// Keeps one value per individual run (aggregates are skipped), by the benchmark's name without
// its repetition suffixes; `measure` picks the value (a time, a rate).
class SpreadReporter : public benchmark::ConsoleReporter {
public:
    using Measure = double (*)(const Run& run);
    explicit SpreadReporter(Measure measure) : measure_(measure) {}

    // Under --benchmark_report_aggregates_only the single runs never reach a reporter: the
    // median row then stands in for them, without a spread.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type != Run::RT_Aggregate)
                values_[BaseName(run)].push_back(measure_(run));
            else if (run.aggregate_name == "median")
                medians_[BaseName(run)] = measure_(run);
        }
    }

    // The spread of a benchmark's runs; count 0 when it did not run.
    RunSpread Spread(const std::string& name) const {
        const auto found = values_.find(name);
        if (found != values_.end()) return SpreadOf(found->second);
        const auto median = medians_.find(name);
        return median == medians_.end() ? RunSpread{} : SpreadOf({median->second});
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : values_) names.push_back(entry.first);
        for (const auto& entry : medians_)
            if (values_.count(entry.first) == 0) names.push_back(entry.first);
        return names;
    }

private:
    // The function name and arguments, without the repetition and timing suffixes.
    static std::string BaseName(const Run& run) {
        const auto& name = run.run_name;
        return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
    }

    Measure measure_;
    std::map<std::string, std::vector<double>> values_;
    std::map<std::string, double> medians_;
};
