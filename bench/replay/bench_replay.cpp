// Time to verify a whole recorded game played to time-up, its ranking left: a normal and a long
// game, each verified without drawing (as a server would)
// and, side by side, with every picture drawn. One verification is one iteration: start-up,
// every pass, shut-down.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "game/game_state.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "tools/replay/replay_record.h"
#include "tools/replay/replay_verify.h"

namespace {

struct Step {
    int32_t key, columnStep, rowStep, facing;
};
constexpr Step kSteps[] = {{KeyLeft, -1, 0, FaceLeft},
                           {KeyRight, 1, 0, FaceRight},
                           {KeyUp, 0, -1, FaceUp},
                           {KeyDown, 0, 1, FaceDown}};

// How long until the cell is barred to a step: never for an empty cell, at once for a settled
// block, otherwise when its block is 70 frames into its fall.
int32_t FramesOpen(int32_t column, int32_t row) {
    if (column < 0 || column >= FieldColumns || row < 0 || row >= FieldRows) return -1;
    const int32_t cell = row * FieldColumns + column;
    if (game.cellKind[cell] == 0) return 1000;
    if (game.cellPhase[cell] != PhaseFalling) return -1;
    return 70 - game.cellFall[cell];
}

// Steps to the neighbour that stays open longest (an empty one first), if that beats staying.
void Dodge(std::vector<int32_t>& keys) {
    const Step* best = nullptr;
    int32_t bestOpen = FramesOpen(game.playerCol, game.playerRow);
    for (const Step& step : kSteps) {
        const int32_t open =
            FramesOpen(game.playerCol + step.columnStep, game.playerRow + step.rowStep);
        if (open <= bestOpen) continue;
        best = &step;
        bestOpen = open;
    }
    if (best != nullptr) keys.push_back(best->key);
}

// Bites a block that has settled beside it, turning to it first (a barred step only turns).
void ClearAround(std::vector<int32_t>& keys) {
    for (const Step& step : kSteps) {
        if (FramesOpen(game.playerCol + step.columnStep, game.playerRow + step.rowStep) != -1)
            continue;
        const int32_t column = game.playerCol + step.columnStep;
        const int32_t row = game.playerRow + step.rowStep;
        if (column < 0 || column >= FieldColumns || row < 0 || row >= FieldRows) continue;
        keys.push_back(game.facing == step.facing ? KeySpace : step.key);
        return;
    }
}

// A player who lives to time-up: with a block coming down on its cell it dodges, or bites its
// way out when boxed in; otherwise it bites the blocks that settle around it, every other pass.
void DodgeAndBite(int32_t pass) {
    std::vector<int32_t> keys;
    if (game.scene == ScenePlay && game.endCounter == 0) {
        const int32_t cell = game.playerRow * FieldColumns + game.playerCol;
        const bool threatened = game.cellKind[cell] >= 1;
        if (threatened) Dodge(keys);
        // boxed in, it bites its way out
        if (keys.empty() && (threatened || pass % 2 == 0)) ClearAround(keys);
    }
    HeadlessHoldKeys(keys);
}

// The title choice (Enter for the normal game; Down, then Enter, for the long one), the
// dodging player, then Enter tapped every 100 passes from `from` on, so the result and the
// ranking are left.
HeadlessSetup PlayToTheEnd(bool longGame, int32_t from, int32_t frames) {
    HeadlessSetup setup;
    setup.seed = 11;
    setup.frames = frames;
    if (longGame) setup.keys.push_back({1, 1, {KeyDown}});
    setup.keys.push_back({10, 10, {KeyEnter}});
    for (int32_t pass = from; pass + 5 <= frames; pass += 100)
        setup.keys.push_back({pass, pass + 5, {KeyEnter}});
    return setup;
}

// Recorded once, in a copy of the game directory so its high-score files stay there.
ReplayFile Record(const HeadlessSetup& setup) {
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bench-replay-rec";
    std::filesystem::remove_all(dir);
    std::filesystem::copy(BRUMBLOX_GAME_DIR, dir, std::filesystem::copy_options::recursive);
    std::filesystem::current_path(dir);
    std::memset(&game, 0, sizeof game);
    HeadlessConfigure(setup);
    bool timeUp = false;
    int32_t timeLeft = 0;  // the countdown when play ended
    HeadlessOnPassStart([&](int32_t pass) {
        DodgeAndBite(pass);
        timeUp = timeUp || game.timeUp == 1;
        if (game.scene == ScenePlay) timeLeft = game.timeLeft;
    });
    ReplayFile replay;
    bool recorded = false;
    RunRecordedGame({}, replay, recorded);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
    if (!recorded || !replay.finished || !timeUp)
        std::fprintf(stderr, "bench_replay: the game did not play to time-up and the end (%d)\n",
                     timeLeft);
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
    state.counters["bytes"] = static_cast<double>(EncodeReplay(replay).size());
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
