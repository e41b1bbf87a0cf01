// DrawField: the field, then cell by cell from the top the landing shadows, the character,
// the blocks (resting ones shrinking as they melt) and the bite effect; it also finds the
// block falling onto the character for the warning marker.
#include "game/game_state.h"
#include "play/play.h"
#include "play/play_internal.h"

namespace {

constexpr int32_t BitingPoseX = SpriteCharaDownBite.x;  // the same column in every facing's row
// effect frames at x = 150, 180, 210, 240
constexpr int32_t BiteEffectFirstColumn = SpriteSuctionDown0.x / SpriteWidth;
constexpr int32_t DarkeningDivisor = 3;  // at most 85 of shade under a faded-in block

int32_t BiteTarget() { return game.playerRow * FieldColumns + game.playerCol + game.biteOffset; }

int32_t BlockSourceX(int32_t cell) { return SpriteWidth * (game.cellKind[cell] - 1); }

// The shadow marks where a falling block will land, growing as the block fades in.
void DrawLandingShadow(int32_t cell, int32_t x, int32_t y) {
    if (game.cellKind[cell] < 1 || game.cellPhase[cell] != PhaseFalling) return;
    SetBlendState(BlendAlpha, game.cellAlpha[cell]);
    DrawSprite(game.imgBlock3, SpriteBlockShadow, x, y);
}

int32_t CharacterFrameX() {
    if (game.biteAnim >= 1) return BitingPoseX;
    return SpriteWidth * (game.moveAnim / 2);
}

// Drawn in its destination cell's turn but at its moving pixel position; a block falling
// into that cell darkens it as the block fades in.
void DrawCharacter(int32_t cell) {
    bool crushed = game.endCounter >= 1 && game.timeUp == 0;
    if (crushed) return;
    int32_t frameX = CharacterFrameX();
    int32_t frameY = SpriteHeight * game.facing;
    DrawSprite(game.imgChara3, frameX, frameY, SpriteWidth, SpriteHeight, game.playerX,
               game.playerY);
    if (game.cellKind[cell] >= 1) {
        game.warnRow = CellRow(cell);
        game.warnCell = cell;
        SetBlendState(BlendSub, game.cellAlpha[cell] / DarkeningDivisor);
        DrawSprite(game.imgChara3, frameX, frameY, SpriteWidth, SpriteHeight, game.playerX,
                   game.playerY);
    }
    SetBlendState(BlendNone, 0);
}

// A resting block shrinks toward a point low in its middle as it melts:
// full size at melt 0, 16 x 22 at 450, 3 x 4 at 897.
void DrawMeltingBlock(int32_t cell, int32_t bx, int32_t by) {
    int32_t m = game.cellMelt[cell];
    int32_t x1 = bx + 3 * (m + 1) / 200;
    int32_t y1 = by + 7 * (m + 1) / 200;
    int32_t x2 = x1 + (1000 - m) * SpriteWidth / 1000;
    int32_t y2 = y1 + (1000 - m) * SpriteHeight / 1000;
    BlitImageRectStretched(x1, y1, x2, y2, BlockSourceX(cell), 0, SpriteWidth, SpriteHeight,
                           game.imgBlock3, 1);
}

// The bitten block jitters sideways by -3..3 px, a new amount every frame of the bite.
void DrawBlock(int32_t cell, int32_t x) {
    if (game.cellKind[cell] < 1) return;
    if (game.endCounter >= 1) SetBlendState(BlendAlpha, EndFadeAlpha());
    if (BlockSettled(cell) && cell == BiteTarget() && game.biteAnim >= 1) {
        game.shakeX = RandomInt(6) - 3;
    }
    int32_t bx = x + game.shakeX;
    int32_t by = game.cellY[cell] + FieldTop;
    int32_t phase = game.cellPhase[cell];
    if (phase == PhaseResting) {
        DrawMeltingBlock(cell, bx, by);
    } else if (phase == PhaseFalling || phase == PhaseLanding) {
        DrawSprite(game.imgBlock3, BlockSourceX(cell), 0, SpriteWidth, SpriteHeight, bx, by);
    }
    if (game.endCounter >= 1) SetBlendState(BlendNone, 0);
}

// The suction swirl plays over the bitten cell, whether or not a block is there.
void DrawBiteEffect(int32_t cell, int32_t x, int32_t y) {
    if (cell != BiteTarget() || game.biteAnim < 1) return;
    int32_t frameX = SpriteWidth * (game.biteAnim / 4 + BiteEffectFirstColumn);
    DrawSprite(game.imgChara3, frameX, SpriteHeight * game.facing, SpriteWidth, SpriteHeight, x, y);
    game.shakeX = 0;
}

// Within a cell: shadow, character, block, bite effect; later cells cover earlier ones.
void DrawCell(int32_t cell) {
    int32_t x = CellScreenX(CellColumn(cell));
    int32_t y = CellScreenY(CellRow(cell));
    DrawLandingShadow(cell, x, y);
    SetBlendState(BlendNone, 0);
    if (game.endCounter >= 1) SetBlendState(BlendAlpha, EndFadeAlpha());
    bool characterHere = CellColumn(cell) == game.playerCol && CellRow(cell) == game.playerRow;
    if (characterHere) DrawCharacter(cell);
    if (game.endCounter >= 1) SetBlendState(BlendNone, 0);
    DrawBlock(cell, x);
    DrawBiteEffect(cell, x, y);
}

}  // namespace

void DrawField() {
    game.warnCell = NoWarningCell;
    game.warnRow = 0;
    SetBlendState(BlendNone, 0);
    DrawSprite(game.imgField2, SpriteField, 0, 0);
    if (game.mode == ModeLong) DrawSprite(game.imgTitleGraph3, SpriteMenuLongGame, 0, 0);
    for (int32_t cell = 0; cell < CellCount; ++cell) DrawCell(cell);
}
