// Time of one frame of each kind the player sees most: play at its busiest (every cell holds a
// block, falling with shadows, landing, melting; a bite shakes its block, a pop-up rises, the
// warning blinks, a paying stock shows its banner and figure, the discard label rises), the end
// sequence over that full field (every block drawn faded), the title with its glowing logo,
// cursor and entry, a help page and the ranking with a new record. Every iteration starts
// from the same snapshot of the game and the same drawing state, so each one draws the same
// frame.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "game/game_state.h"
#include "game/reset_game.h"
#include "kit/back_buffer.h"
#include "kit/kit.h"
#include "play/play.h"
#include "screens/screens.h"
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
    UpdateField();
    UpdatePlayer();
    DrawField();
    DrawEffects();
    DrawHud();
}

// Restores the snapshot and an untinted, unblended drawing state, then runs one frame of the
// scene the way the main loop does.
void MeasureFrames(benchmark::State& state, void (*frame)()) {
    const GameState snapshot = game;
    for (auto _ : state) {
        game = snapshot;
        ResetDrawingState();
        ClearBackBuffer();
        frame();
        benchmark::ClobberMemory();
    }
    game = snapshot;
}

void BusyPlayFrame(benchmark::State& state) {
    SetBusyPlay();
    MeasureFrames(state, RunPlayOperations);
}

void EndSequenceFrame(benchmark::State& state) {
    SetBusyPlay();
    game.timeUp = 1;
    game.endCounter = 60;
    MeasureFrames(state, RunPlayOperations);
}

// Faded in, the logo's glow and the selected entry's glow half way up, the cursor mid-turn.
void TitleFrame(benchmark::State& state) {
    ResetGame();
    game.scene = SceneTitle;
    game.fadeCounter = 255;
    game.blinkAlpha = 60;
    game.blinkStep = 1;
    game.menuIndex = 1;
    game.menuGlow = 70;
    game.menuGlowStep = 2;
    game.cursorFrame = 8;
    MeasureFrames(state, UpdateTitle);
}

void HelpFrame(benchmark::State& state) {
    ResetGame();
    game.scene = SceneHelp;
    game.helpPage = 2;
    MeasureFrames(state, UpdateHelp);
}

// The table already read and a new second place glowing, the prompt showing.
void RankingFrame(benchmark::State& state) {
    ResetGame();
    game.scene = SceneRanking;
    game.mode = ModeNormal;
    game.score = 20000;
    game.highScores[0] = 30000;
    game.highScores[1] = 20000;
    game.highScores[2] = 10000;
    game.rankResult = 2;
    game.rankRow = 1;
    game.rankingFrames = 70;
    game.rankingPromptAlpha = 200;
    game.rankingPromptStep = 6;
    MeasureFrames(state, UpdateRanking);
}

BENCHMARK(BusyPlayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(EndSequenceFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(TitleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(HelpFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(RankingFrame)->Unit(benchmark::kMicrosecond);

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
