// What the play operations share among themselves: field geometry, the arrow keys, the stock,
// the score's limit, the end sequence's fade and the one way play draws a sprite.
#pragma once

#include <cstdint>

#include "game/figures.h"
#include "game/game_state.h"
#include "game/sprites.h"
#include "kit/kit.h"

// A cell in column c, row r has its top-left corner on the screen at (30 + 30c, 20 + 30r).
constexpr int32_t CellPixels = 30;
constexpr int32_t FieldLeft = 30;
constexpr int32_t FieldTop = 20;
// Block and character sprites are 30 x 40: 10 px of top face above the cell.
constexpr int32_t SpriteWidth = SpriteBlock1Soft.width;
constexpr int32_t SpriteHeight = SpriteBlock1Soft.height;
constexpr int32_t StockSlots = 4;
// Kind 5, the steel block: it never melts, costs points when broken and is never stocked.
constexpr int32_t SteelKind = 5;

inline int32_t CellColumn(int32_t cell) { return cell % FieldColumns; }
inline int32_t CellRow(int32_t cell) { return cell / FieldColumns; }
inline int32_t CellScreenX(int32_t column) { return FieldLeft + CellPixels * column; }
inline int32_t CellScreenY(int32_t row) { return FieldTop + CellPixels * row; }
inline bool InsideField(int32_t column, int32_t row) {
    return column >= 0 && column < FieldColumns && row >= 0 && row < FieldRows;
}

// The arrow keys in the order the game tests them; the index is also the facing they give.
struct ArrowKey {
    int32_t key;
    int32_t facing;
    int32_t columnStep;
    int32_t rowStep;
};
extern const ArrowKey ArrowKeys[4];

// Every image draw of play keeps the colour key on and never mirrors.
inline void DrawSprite(int32_t image, int32_t srcX, int32_t srcY, int32_t width, int32_t height,
                       int32_t x, int32_t y) {
    BlitImageRect(x, y, srcX, srcY, width, height, image, 1, 0);
}

// The score keeps to its six places, 0..999999. The sum is taken in 64 bits so that a score
// set from outside near the integer limit cannot wrap around.
inline void AddToScore(int32_t& score, int32_t change) {
    int64_t sum = int64_t(score) + change;
    score = int32_t(sum < 0 ? 0 : sum > HighestScore ? HighestScore : sum);
}

// The field and the end banner fade together, by 2 a frame of the end sequence.
inline int32_t EndFadeAlpha() { return 255 - 2 * game.endCounter; }

// Block field (block_field.cpp, spawning.cpp).
bool BlockSettled(int32_t cell);  // landing or resting: it can be bitten and it bars a step
void EmptyCell(int32_t cell);     // every cell array but cellY back to 0
void RunSpawnPass();

// The character (player_steps.cpp, biting.cpp).
void FaceHeldArrows();  // each held arrow sets the facing, the last one in key order wins
void TryBite();

// The stock (stock.cpp).
void StockKind(int32_t kind);  // into the first empty slot; kept nowhere when all are full
void TryDiscard();
void DrawStockIcons();
void CheckFullStock();
void RunFullStockSequence();
void RunDiscardAnimation();
