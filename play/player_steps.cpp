// UpdatePlayer: the character's steps from cell to cell, then its bite and the discard.
#include "game/game_state.h"
#include "play/play.h"
#include "play/play_internal.h"

// Indexed by facing: Down, Left, Right, Up, which is also the order the keys are tested in.
const ArrowKey ArrowKeys[4] = {
    {KeyDown, FaceDown, 0, 1},
    {KeyLeft, FaceLeft, -1, 0},
    {KeyRight, FaceRight, 1, 0},
    {KeyUp, FaceUp, 0, -1},
};

namespace {

constexpr int32_t StepPixelsPerFrame = 5;   // 6 frames of 5 px make one 30 px cell
constexpr int32_t LastFallFramesOpen = 69;  // a block 70 frames into its fall bars its cell

bool StepBlocked(int32_t column, int32_t row) {
    if (!InsideField(column, row)) return true;
    int32_t cell = row * FieldColumns + column;
    return BlockSettled(cell) || game.cellFall[cell] > LastFallFramesOpen;
}

// Held arrows add up: two at right angles walk diagonally, opposite ones cancel. A refused
// step still turns the character toward the key.
void ReadStepKeys() {
    if (game.moveAnim != 0 || game.biteAnim != 0 || game.endCounter != 0) return;
    int32_t column = game.playerCol;
    int32_t row = game.playerRow;
    bool anyHeld = false;
    for (const ArrowKey& arrow : ArrowKeys) {
        if (KeyHeld(arrow.key) != 1) continue;
        anyHeld = true;
        game.moveDx += StepPixelsPerFrame * arrow.columnStep;
        game.moveDy += StepPixelsPerFrame * arrow.rowStep;
        game.facing = arrow.facing;
        column += arrow.columnStep;
        row += arrow.rowStep;
    }
    if (!anyHeld) return;
    game.moveAnim = 1;
    game.warnBlink = 0;
    if (StepBlocked(column, row)) {
        game.moveDx = 0;
        game.moveDy = 0;
        game.moveAnim = 0;
        column = game.playerCol;
        row = game.playerRow;
    }
    // the cell changes at once; the sprite catches up over the step's six frames
    game.playerCol = column;
    game.playerRow = row;
}

void MoveSprite() {
    if (game.moveAnim < 1) return;
    game.playerX += game.moveDx;
    game.playerY += game.moveDy;
}

}  // namespace

void FaceHeldArrows() {
    for (const ArrowKey& arrow : ArrowKeys) {
        if (KeyHeld(arrow.key) == 1) game.facing = arrow.facing;
    }
}

void UpdatePlayer() {
    ReadStepKeys();
    MoveSprite();
    TryBite();
    TryDiscard();
}
