// UpdateField: spawn timing, then every block's fall, landing, settling, fade-in and melting.
#include "game/game_state.h"
#include "play/play.h"
#include "play/play_internal.h"

namespace {

constexpr int32_t FramesBetweenSpawnPasses = 8;
constexpr int32_t FallPixelsPerFrame = 5;
constexpr int32_t OvershootPixels = 10;  // a block sinks 10 px past its rest, then snaps back
constexpr int32_t FadeInPerFrame = 5;
constexpr int32_t MeltPerFrame = 3;
constexpr int32_t MeltedAway = 900;  // 300 frames of melting, the landing frame the first

// The first play frame runs a pass (the cooldown is 0 after a reset), then every 8th frame,
// until the end sequence begins.
void RunSpawnTiming() {
    if (game.spawnCooldown >= 1) game.spawnCooldown -= 1;
    if (game.spawnCooldown == 0 && game.endCounter == 0) {
        game.spawnCooldown = FramesBetweenSpawnPasses;
        RunSpawnPass();
    }
}

// A block reaching its cell lands; one landing on the character crushes it unless time is up.
void LandIfArrived(int32_t cell, int32_t restY) {
    if (game.cellY[cell] < restY || game.cellPhase[cell] != PhaseFalling) return;
    game.cellPhase[cell] = PhaseLanding;
    game.cellMelt[cell] = 0;
    if (game.cellKind[cell] == SteelKind) PlaySound(game.sndLanding);
    bool onCharacter = game.playerCol == CellColumn(cell) && game.playerRow == CellRow(cell);
    if (onCharacter && game.timeUp == 0) {
        PlaySound(game.sndPuti);
        game.endCounter = 1;
    }
}

void MoveBlock(int32_t cell, int32_t restY) {
    bool moving = game.cellPhase[cell] == PhaseFalling || game.cellPhase[cell] == PhaseLanding;
    if (moving && game.cellY[cell] < restY + OvershootPixels) {
        game.cellY[cell] += FallPixelsPerFrame;
        game.cellFall[cell] += 1;
    }
    if (moving && game.cellY[cell] >= restY + OvershootPixels) {
        game.cellY[cell] = restY;
        game.cellPhase[cell] = PhaseResting;
    }
}

void FadeIn(int32_t cell) {
    if (game.cellAlpha[cell] >= 255) return;
    game.cellAlpha[cell] += FadeInPerFrame;
    if (game.cellAlpha[cell] >= 256) game.cellAlpha[cell] = 255;
}

void Melt(int32_t cell) {
    int32_t kind = game.cellKind[cell];
    if (kind < 1 || kind >= SteelKind || !BlockSettled(cell)) return;
    if (game.cellMelt[cell] < MeltedAway) game.cellMelt[cell] += MeltPerFrame;
    if (game.cellMelt[cell] >= MeltedAway) EmptyCell(cell);
}

void UpdateCell(int32_t cell) {
    if (game.cellKind[cell] >= 1) {
        int32_t restY = CellPixels * CellRow(cell);
        LandIfArrived(cell, restY);
        MoveBlock(cell, restY);
        FadeIn(cell);
    }
    Melt(cell);
}

}  // namespace

bool BlockSettled(int32_t cell) {
    return game.cellPhase[cell] == PhaseLanding || game.cellPhase[cell] == PhaseResting;
}

void EmptyCell(int32_t cell) {
    game.cellFall[cell] = 0;
    game.cellMelt[cell] = 0;
    game.cellKind[cell] = 0;
    game.cellPhase[cell] = PhaseFalling;
    game.cellAlpha[cell] = 0;
    game.cellHp[cell] = 0;
}

void UpdateField() {
    RunSpawnTiming();
    for (int32_t cell = 0; cell < CellCount; ++cell) UpdateCell(cell);
}
