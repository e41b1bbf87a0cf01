// The stock of broken blocks: filling it, discarding it with Enter, its icons, and the bonus
// a full stock pays when its four kinds form a pattern.
#include "game/game_state.h"
#include "play/play_internal.h"

namespace {

constexpr int32_t SequenceFrames = 24;  // the bonus and the discard both show for 24 frames
constexpr int32_t FadePerFrame = 8;

struct PayingPattern {
    int32_t pattern;  // the slots' kinds read as one four-digit number, slot 0 first
    int32_t bonus;
};

constexpr PayingPattern PayingPatterns[] = {{1111, 300},   {2222, 1000}, {3333, 6000},
                                            {4444, 13500}, {4321, 4000}, {1234, 4000}};

int32_t StockPattern() {
    int32_t pattern = 0;
    for (int32_t slot = 0; slot < StockSlots; ++slot) pattern = pattern * 10 + game.stock[slot];
    return pattern;
}

int32_t BonusOfPattern(int32_t pattern) {
    for (const PayingPattern& paying : PayingPatterns) {
        if (paying.pattern == pattern) return paying.bonus;
    }
    return 0;
}

void EmptyStock() {
    for (int32_t slot = 0; slot < StockSlots; ++slot) game.stock[slot] = 0;
}

// "BONUS!" rises and fades in green over the field's lower right.
void DrawBonusBanner() {
    SetTintColor(0, 255, 0);
    SetBlendState(BlendAlpha, 255 - FadePerFrame * game.comboTimer);
    DrawSprite(game.imgGameDesign, SpriteBannerBonus, 196, 270 - game.comboTimer);
    SetBlendState(BlendNone, 0);
    SetTintColor(255, 255, 255);
}

void PayBonus() { AddToScore(game.score, game.comboBonus); }

}  // namespace

void StockKind(int32_t kind) {
    for (int32_t slot = 0; slot < StockSlots; ++slot) {
        if (game.stock[slot] == 0) {
            game.stock[slot] = kind;
            return;
        }
    }
}

// Enter empties a stock that holds something, unless a paying pattern is waiting to be paid;
// it works during a step or a bite.
void TryDiscard() {
    if (KeyHeld(KeyEnter) != 1 || game.discardTimer != 0 || game.endCounter != 0 ||
        game.stock[0] < 1 || game.comboBonus != 0) {
        return;
    }
    game.discardTimer = 1;
    EmptyStock();
    PlaySound(game.sndSelect2);
}

// Each slot's block shrunk into the 18 x 24 box of its frame on the left margin.
void DrawStockIcons() {
    for (int32_t slot = 0; slot < StockSlots; ++slot) {
        int32_t kind = game.stock[slot];
        if (kind < 1) continue;
        int32_t top = 95 + 40 * slot;
        BlitImageRectStretched(4, top, 22, top + 24, SpriteWidth * (kind - 1), 0, SpriteWidth,
                               SpriteHeight, game.imgBlock3, 1);
    }
}

// Every full stock starts the 24-frame sequence; only a paying pattern sets a bonus.
void CheckFullStock() {
    if (game.stock[StockSlots - 1] < 1 || game.comboTimer != 0) return;
    int32_t bonus = BonusOfPattern(StockPattern());
    if (bonus > 0) game.comboBonus = bonus;
    game.comboTimer = 1;
}

// The stock stays full while the sequence runs, so a block broken meanwhile is not stocked.
void RunFullStockSequence() {
    if (game.comboTimer < 1) return;
    if (game.comboBonus >= 1) {
        if (game.comboTimer == 1) PlaySound(game.sndClear);
        DrawBonusBanner();
    }
    game.comboTimer += 1;
    if (game.comboTimer > SequenceFrames) {
        PayBonus();
        game.comboTimer = 0;
        game.comboBonus = 0;
        EmptyStock();
    }
}

// "DISCARD" rises above the character and fades.
void RunDiscardAnimation() {
    if (game.discardTimer < 1) return;
    SetBlendState(BlendAlpha, 255 - FadePerFrame * game.discardTimer);
    DrawSprite(game.imgGameDesign, SpriteLabelDiscard, game.playerX - 30,
               game.playerY - 27 - game.discardTimer);
    SetBlendState(BlendNone, 0);
    game.discardTimer += 1;
    if (game.discardTimer > SequenceFrames) game.discardTimer = 0;
}
