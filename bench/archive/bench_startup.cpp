// The game's start-up until its first presented frame, on the headless kit, from the packed
// archives of build/game/ and from the loose folders of build/game-loose/.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "tools/replay/headless_game.h"

namespace {

void BM_StartUpToFirstFrame(benchmark::State& state, const char* directory) {
    for (auto _ : state) {
        HeadlessGame run(HeadlessSetup{}, directory);
        if (run.Step(1) != 1) state.SkipWithError("no frame presented");
        if (run.Finish() != 0) state.SkipWithError("the game failed");
    }
}

BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, archives, BRUMBLOX_GAME_DIR)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, loose, BRUMBLOX_LOOSE_GAME_DIR)->Unit(benchmark::kMillisecond);

class TimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double archives = reporter.times["BM_StartUpToFirstFrame/archives"];
    const double loose = reporter.times["BM_StartUpToFirstFrame/loose"];
    if (archives > 0 && loose > 0) std::printf("\nstart-up from archives / from loose files = %.2f\n", archives / loose);
    benchmark::Shutdown();
    return 0;
}
