// Pieces more than one screen uses: the music switch, the field and title backgrounds, the
// headings, the pulsing Enter prompt and the black curtain that leads back to the title menu.
#include "screens/screen_parts.h"

#include "game/game_state.h"
#include "game/reset_game.h"
#include "kit/kit.h"

void SwitchMusic(const char* path) {
    HaltMusic();
    StartMusic(path, 3);
}

void DrawFieldBackground() { DrawSprite(game.imgField2, SpriteField, 0, 0); }

void DrawModeHeading(int32_t x, int32_t y, const SpriteRect& heading) {
    if (game.mode == ModeLong) SetTintColor(255, 0, 0);
    DrawSprite(game.imgGameDesign, heading, x, y);
    if (game.mode == ModeLong) SetTintColor(255, 255, 255);
}

void DrawTitleBackground() {
    BlitImage(0, 0, game.imgTitleBg2, 1);
    SetBlendState(BlendAlpha, 150);
    BlitImage(0, 0, game.imgTitleBg3, 1);
    SetBlendState(BlendNone, 0);
}

void PulsePromptAlpha(int32_t& alpha, int32_t& step) {
    alpha += step;
    if (alpha >= 256) {
        alpha = 255;
        step = -8;
    }
    if (alpha <= 80) {
        alpha = 81;
        step = 6;
    }
}

void StartCurtainOnEnter() {
    if (KeyHeld(KeyEnter) != 1 || game.curtainClosing != 0) return;
    PlaySound(game.sndSelect);
    game.curtainClosing = 1;
}

bool LowerCurtain() {
    game.fadeCounter += 6;
    FillBox(0, game.fadeCounter - 380, 380, game.fadeCounter, PackColor(0, 0, 0), 1);
    if (game.fadeCounter < 361) return false;
    PlaySound(game.sndLanding);
    PlaySound(game.sndPuti);
    game.fadeCounter = 0;
    game.curtainClosing = 0;
    return true;
}

void ReturnToTitle() {
    ResetGame();
    game.scene = SceneTitle;
    SwitchMusic("bgm\\bgm1.mid");
}
