// bench_kit's entry point: runs the rows, then prints each row's kit and SDL2 times side by
// side with the speed-up (SDL time / kit time; above 1 the kit is faster).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Keeps each benchmark's CPU time (the median when repeated) by row and side ("kit" or "sdl").
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name = run.run_name.function_name;
            const size_t slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            double& slot = times_[name.substr(0, slash)][name.substr(slash + 1)];
            if (median || slot == 0) slot = run.GetAdjustedCPUTime();
        }
    }

    void PrintRatios() const {
        std::printf("\n%-28s %10s %10s %8s\n", "row (CPU time)", "kit us", "SDL2 us", "SDL/kit");
        for (const auto& [row, sides] : times_) {
            const auto kit = sides.find("kit");
            const auto sdl = sides.find("sdl");
            if (kit == sides.end() || sdl == sides.end() || kit->second <= 0) continue;
            std::printf("%-28s %10.2f %10.2f %7.2fx\n", row.c_str(), kit->second, sdl->second,
                        sdl->second / kit->second);
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
