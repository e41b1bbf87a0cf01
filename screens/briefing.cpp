// UpdateBriefing: 110 frames over the empty field before play, a heading fading in and out
// above the controls guide; it reads no keys.
#include "game/game_state.h"
#include "kit/kit.h"
#include "screens/screen_parts.h"
#include "screens/screens.h"

namespace {

constexpr int32_t BriefingFrames = 110;

// The heading's alpha climbs 6 a frame to 255, holds, then falls 6 a frame from frame 64.
void StepHeadingAlpha(int32_t framesShown) {
    if (framesShown <= 43) game.blinkAlpha += 6;
    if (framesShown >= 63) game.blinkAlpha -= 6;
    if (game.blinkAlpha >= 256) game.blinkAlpha = 255;
    if (game.blinkAlpha <= -1) game.blinkAlpha = 0;
}

void DrawHeading() {
    SetBlendState(BlendAlpha, game.blinkAlpha);
    DrawModeHeading(62, 100, SpriteHeadingGetReady);
    SetBlendState(BlendNone, 0);
}

}  // namespace

void UpdateBriefing() {
    DrawFieldBackground();
    StepHeadingAlpha(game.fadeCounter);
    DrawHeading();
    DrawSprite(game.imgSimpleHelp, SpriteControlsGuide, 45, 170);
    game.fadeCounter += 1;
    if (game.fadeCounter < BriefingFrames) return;
    game.fadeCounter = 0;
    game.blinkAlpha = 0;
    game.scene = ScenePlay;
    // play draws its first frame in this same pass, on an empty buffer
    ClearBackBuffer();
}
