// Time to verify a whole recorded game played to time-up, its ranking left: a normal and a long
// game, each verified without drawing (as a server would)
// and, side by side, with every picture drawn. One verification is one iteration: start-up,
// every pass, shut-down.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "bench/support/time_up_player.h"
#include "game/game_state.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "tools/replay/replay_record.h"
#include "tools/replay/replay_verify.h"

namespace {

// Recorded once; a game that does not reach time-up and the end is said on stderr.
ReplayFile Record(const HeadlessSetup& setup) {
    bool timeUp = false;
    const ReplayFile replay = RecordDodgingGame(setup, timeUp);
    if (!replay.finished || !timeUp)
        std::fprintf(stderr, "bench_replay: the game did not play to time-up and the end\n");
    return replay;
}

const ReplayFile& NormalGame() {
    static const ReplayFile replay = Record(PlayToTheEnd(false, 6500, 9000));
    return replay;
}

const ReplayFile& LongGame() {
    static const ReplayFile replay = Record(PlayToTheEnd(true, 41000, 44000));
    return replay;
}

void Verify(benchmark::State& state, const ReplayFile& replay, bool draw) {
    for (auto _ : state) {
        const VerifyOutcome outcome = VerifyReplay(replay, BRUMBLOX_GAME_DIR, draw);
        if (outcome.verdict != VerifyVerdict::Verified) state.SkipWithError(outcome.line.c_str());
    }
    state.counters["passes"] = replay.passes;
    state.counters["score"] = replay.score;
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_VerifyNormalGame(benchmark::State& state) { Verify(state, NormalGame(), false); }
void BM_VerifyNormalGameDrawn(benchmark::State& state) { Verify(state, NormalGame(), true); }
void BM_VerifyLongGame(benchmark::State& state) { Verify(state, LongGame(), false); }
void BM_VerifyLongGameDrawn(benchmark::State& state) { Verify(state, LongGame(), true); }

}  // namespace

BENCHMARK(BM_VerifyNormalGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifyNormalGameDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifyLongGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifyLongGameDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
