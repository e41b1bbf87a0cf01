// The game's start-up until its first presented frame, on the headless kit, from the packed
// archives of build/game/ and from the loose folders of build/game-loose/. The game runs on its
// own thread while this one waits, so the times are wall-clock times.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/common/run_spread.h"
#include "tools/replay/headless_game.h"

namespace {

void BM_StartUpToFirstFrame(benchmark::State& state, const char* directory) {
    for (auto _ : state) {
        HeadlessGame run(HeadlessSetup{}, directory);
        if (run.Step(1) != 1) state.SkipWithError("no frame presented");
        if (run.Finish() != 0) state.SkipWithError("the game failed");
    }
}

BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, archives, BRUMBLOX_GAME_DIR)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, loose, BRUMBLOX_LOOSE_GAME_DIR)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

double RealMilliseconds(const benchmark::BenchmarkReporter::Run& run) {
    return run.GetAdjustedRealTime();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SpreadReporter reporter(RealMilliseconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RunSpread archives = reporter.Spread("BM_StartUpToFirstFrame/archives");
    const RunSpread loose = reporter.Spread("BM_StartUpToFirstFrame/loose");
    std::printf(
        "\nstart-up to the first frame, wall-clock ms, median (min-max): archives %s, "
        "loose %s\n",
        FormatSpread(archives, 2).c_str(), FormatSpread(loose, 2).c_str());
    if (archives.median > 0 && loose.median > 0) {
        std::printf("start-up from archives / from loose files = %.2f\n",
                    archives.median / loose.median);
    }
    benchmark::Shutdown();
    return 0;
}
