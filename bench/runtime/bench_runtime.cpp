// The SDL kit's frame pacing, measured in a running kit on SDL's dummy window (real clock), or
// in a real one when SDL_VIDEODRIVER names its driver (x11 under Xvfb: the waits then sleep
// until the window has input):
//   SleepLateness  1,000 waits of SleepMs(25): how late each ends (median, 99th percentile,
//                  worst, in microseconds) and the processor time a wait costs;
//   SongChanges    frames paced as the game paces them (pump, present, wait 25 ms) while the
//                  songs change every 40 frames: how much longer than 25 ms the slowest
//                  present-to-present gap was, and how many gaps were more than 5 ms over.
// Run from anywhere; the songs come from the built game's loose asset files.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kit/kit.h"

namespace {

int64_t MonotonicMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

int64_t ProcessCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

double Percentile(std::vector<int64_t> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return static_cast<double>(values[index]);
}

// The kit on the dummy drivers unless others are named, among the game's loose files so the
// songs are found.
bool StartKit() {
    if (getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (chdir(BRUMBLOX_LOOSE_GAME_DIR) != 0) return false;
    SetScreenSize(360, 360, 16, 60);
    SetWindowCaption("bench_runtime");
    return PlatformStart() == 0;
}

void SleepLateness(benchmark::State& state) {
    std::vector<int64_t> lateness;
    int64_t cpu = 0;
    for (auto _ : state) {
        const int64_t cpuBefore = ProcessCpuMicros();
        const int64_t before = MonotonicMicros();
        SleepMs(25);
        lateness.push_back(MonotonicMicros() - before - 25000);
        cpu += ProcessCpuMicros() - cpuBefore;
    }
    state.counters["late_median_us"] = Percentile(lateness, 0.5);
    state.counters["late_p99_us"] = Percentile(lateness, 0.99);
    state.counters["late_max_us"] = Percentile(lateness, 1.0);
    state.counters["cpu_per_wait_us"] =
        static_cast<double>(cpu) / static_cast<double>(lateness.size());
}
BENCHMARK(SleepLateness)->Iterations(1000)->Unit(benchmark::kMillisecond);

void SongChanges(benchmark::State& state) {
    const char* songs[] = {"bgm\\bgm1.mid", "bgm\\bgm2.mid", "bgm\\bgm3.mid"};
    std::vector<int64_t> over;
    int64_t lastPresent = 0;
    int frame = 0;
    int started = 0;
    for (auto _ : state) {
        if (frame % 40 == 0) started += StartMusic(songs[frame / 40 % 3], 3) == 0;
        PumpEvents();
        ClearBackBuffer();
        PresentBackBuffer();
        const int64_t now = MonotonicMicros();
        if (lastPresent != 0) over.push_back(now - lastPresent - 25000);
        lastPresent = now;
        SleepMs(25);
        ++frame;
    }
    HaltMusic();
    state.counters["worst_over_us"] = Percentile(over, 1.0);
    state.counters["frames_over_5ms"] = static_cast<double>(
        std::count_if(over.begin(), over.end(), [](int64_t o) { return o > 5000; }));
    state.counters["songs_started"] = started;
}
BENCHMARK(SongChanges)->Iterations(480)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!StartKit()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    PlatformShutdown();
    return 0;
}
