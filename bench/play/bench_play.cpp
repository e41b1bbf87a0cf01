// Time of one play frame at its busiest: every cell holds a block (falling with shadows,
// landing, melting), a bite shakes its block, a pop-up rises, the warning blinks, a paying
// stock shows its banner and figure, and the discard label rises; also one frame of the end
// sequence, where every block is drawn faded.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "game/game_state.h"
#include "game/reset_game.h"
#include "kit/kit.h"
#include "play/play.h"
#include "tools/replay/headless_game.h"

namespace {

// Row by row: falling blocks in the upper rows, a landing row, then resting ones at every
// stage of melting; kinds cycle so every sprite is drawn.
void FillBusyField() {
    for (int32_t cell = 0; cell < CellCount; ++cell) {
        int32_t row = cell / 10;
        game.cellKind[cell] = 1 + cell % 5;
        game.cellHp[cell] = 10;
        game.cellAlpha[cell] = 255;
        if (row < 4) {
            game.cellPhase[cell] = PhaseFalling;
            game.cellFall[cell] = 10 + 15 * (cell % 4);
            game.cellY[cell] = 30 * row - 360 + 5 * game.cellFall[cell];
            game.cellAlpha[cell] = 5 * game.cellFall[cell] > 255 ? 255 : 5 * game.cellFall[cell];
        } else if (row == 4) {
            game.cellPhase[cell] = PhaseLanding;
            game.cellY[cell] = 30 * row + 5;
            game.cellFall[cell] = 73;
            game.cellMelt[cell] = 3;
        } else {
            game.cellPhase[cell] = PhaseResting;
            game.cellY[cell] = 30 * row;
            game.cellFall[cell] = 74;
            game.cellMelt[cell] = game.cellKind[cell] == 5 ? 0 : 9 * cell % 897;
        }
    }
}

// The character stands under a falling block in row 3, biting the landed block below it.
void SetBusyPlay() {
    ResetGame();
    game.scene = ScenePlay;
    game.mode = ModeLong;
    game.timeLeft = 27;
    game.score = 123450;
    FillBusyField();
    game.playerCol = 4;
    game.playerRow = 3;
    game.playerX = 150;
    game.playerY = 110;
    game.facing = FaceDown;
    game.biteAnim = 5;
    game.biteOffset = 10;
    game.popupKind = 3;
    game.popupCell = 52;
    game.popupDigits = 4;
    game.popupTimer = 6;
    game.warnBlink = 1;
    for (int32_t slot = 0; slot < 4; ++slot) game.stock[slot] = 4;
    game.comboBonus = 13500;
    game.comboTimer = 8;
    game.discardTimer = 5;
    game.spawnCooldown = 4;
}

void RunPlayOperations() {
    ClearBackBuffer();
    UpdateField();
    UpdatePlayer();
    DrawField();
    DrawEffects();
    DrawHud();
}

void MeasureFrames(benchmark::State& state, const GameState& busy) {
    for (auto _ : state) {
        game = busy;  // every frame starts from the same busy moment
        RunPlayOperations();
    }
}

void BusyPlayFrame(benchmark::State& state) {
    SetBusyPlay();
    MeasureFrames(state, game);
}

void EndSequenceFrame(benchmark::State& state) {
    SetBusyPlay();
    game.timeUp = 1;
    game.endCounter = 60;
    MeasureFrames(state, game);
}

BENCHMARK(BusyPlayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(EndSequenceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The game's own start-up loads the assets; its thread then waits at the top of pass 1 while
// the frames are measured here.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    HeadlessGame run(HeadlessSetup{}, BRUMBLOX_GAME_DIR);
    if (game.imgBlock3 <= 0 || game.imgChara3 <= 0) {
        std::fprintf(stderr, "bench_play: the game's pictures did not load from %s\n",
                     BRUMBLOX_GAME_DIR);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
