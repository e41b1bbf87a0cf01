// DrawEffects: the labels, the score pop-up, the warning marker, the stock and its bonus, the
// discard label and the end banner that closes play and switches to the result screen.
#include "game/game_state.h"
#include "play/play.h"
#include "play/play_internal.h"

namespace {

constexpr int32_t PopupFrames = 25;
constexpr int32_t PopupFadePerFrame = 8;
constexpr int32_t GlyphPixels = SpriteSmall0.width;  // the small strip's cells are square
constexpr int32_t EndFrames = 129;  // the switch happens when the counter would reach 130

// The small strip's cells 0..9 are digits, 10 the sign of a loss and 11 the sign of a gain.
struct PopupLook {
    int32_t glyphs[4];
    int32_t xShift;
};

constexpr PopupLook PopupOfKind[6] = {{{0, 0, 0, 0}, 0},    {{11, 5, 0, 0}, -5},
                                      {{11, 1, 0, 0}, -15}, {{11, 3, 5, 0}, -15},
                                      {{11, 6, 0, 0}, -15}, {{10, 5, 0, 0}, -15}};

void DrawLabels() {
    DrawSprite(game.imgGameDesign, SpriteLabelScoreHud, 85, 332);
    DrawSprite(game.imgGameDesign, SpriteLabelTimeHud, 160, 0);
}

// The broken block's score starts 15 px into its cell and rises one pixel and fades by 8 a
// frame; a loss is red.
void DrawPopupGlyphs() {
    const PopupLook& look = PopupOfKind[game.popupKind];
    if (game.popupKind == SteelKind) SetTintColor(255, 0, 0);
    SetBlendState(BlendAlpha, 255 - PopupFadePerFrame * game.popupTimer);
    int32_t x = CellScreenX(CellColumn(game.popupCell)) + look.xShift;
    int32_t y = CellScreenY(CellRow(game.popupCell) % FieldRows) + 15 - game.popupTimer;
    int32_t glyphCount = game.popupDigits < 4 ? game.popupDigits : 4;
    for (int32_t k = 0; k < glyphCount; ++k) {
        DrawSprite(game.imgSNum, GlyphPixels * look.glyphs[k], 0, GlyphPixels, GlyphPixels,
                   x + GlyphPixels * k, y);
    }
    SetBlendState(BlendNone, 0);
    if (game.popupKind == SteelKind) SetTintColor(255, 255, 255);
}

void RunPopup() {
    if (game.popupKind < 1 || game.popupKind > SteelKind) return;
    DrawPopupGlyphs();
    game.popupTimer += 1;
    if (game.popupTimer >= PopupFrames) {
        game.popupTimer = 0;
        game.popupKind = 0;
    }
}

struct Colour {
    int32_t r, g, b;
};

// Green while the block is far up, white past half its fall, red in its last 90 px.
Colour WarningColour(int32_t distance) {
    if (distance >= -180 && distance <= -91) return {255, 255, 255};
    if (distance >= -90 && distance <= 0) return {255, 0, 0};
    return {0, 255, 0};
}

// The "!" over the character blinks (three frames on, one off) in the lower half of the fall.
void DrawWarningMarker() {
    // 999 when no block falls toward the character; nothing outside the field is read
    if (game.warnCell < 0 || game.warnCell >= CellCount || game.endCounter != 0) return;
    int32_t distance = game.cellY[game.warnCell] - CellPixels * game.warnRow;
    if (distance >= -180 && distance <= 0) {
        game.warnBlink += 1;
        if (game.warnBlink >= 4) game.warnBlink = 0;
    }
    if (game.warnBlink > 2) return;
    Colour colour = WarningColour(distance);
    SetTintColor(colour.r, colour.g, colour.b);
    DrawSprite(game.imgGameDesign, SpriteWarningMarker, game.playerX + 10, game.playerY - 25);
    SetTintColor(255, 255, 255);
}

void SwitchToResult() {
    game.scene = SceneResult;
    game.endCounter = 0;
    SetBlendState(BlendNone, 0);
    HaltMusic();
    StartMusic("bgm\\bgm3.mid", 3);
}

// "OUCH!" for a crushed character, "TIME UP!" when the countdown ran out; both fade by 2 a
// frame over the 129 frames of the end sequence.
void RunEndSequence() {
    if (game.endCounter < 1) return;
    SetBlendState(BlendAlpha, EndFadeAlpha());
    if (game.timeUp == 0) {
        DrawSprite(game.imgGameDesign, SpriteBannerOuch, game.playerX + 15, game.playerY - 45);
    } else if (game.timeUp == 1) {
        DrawSprite(game.imgGameDesign, SpriteBannerTimeUp, game.playerX + 15, game.playerY - 75);
    }
    SetBlendState(BlendNone, 0);
    game.endCounter += 1;
    if (game.endCounter > EndFrames) SwitchToResult();
}

}  // namespace

void DrawEffects() {
    DrawLabels();
    RunPopup();
    DrawWarningMarker();
    DrawStockIcons();
    CheckFullStock();
    RunFullStockSequence();
    RunDiscardAnimation();
    RunEndSequence();
}
