// Pieces more than one screen uses: sounds and music, the title background, the large-digit
// figures, the pulsing Enter prompt and the black curtain that leads back to the title menu.
#include "screens/screen_parts.h"

#include "kit/kit.h"
#include "shell/game_state.h"

namespace {

constexpr int32_t DigitWidth = 26;

}  // namespace

void PlaySound(int32_t sound) { PlaySoundEffect(sound, 1, 1); }

void SwitchMusic(const char* path) {
    HaltMusic();
    StartMusic(path, 3);
}

void DrawTitleBackground() {
    BlitImage(0, 0, game.imgTitleBg2, 1);
    SetBlendState(BlendAlpha, 150);
    BlitImage(0, 0, game.imgTitleBg3, 1);
    SetBlendState(BlendNone, 0);
}

int32_t DrawFigure(int32_t value, int32_t onesX, int32_t y) {
    // A negative value (only a damaged file holds one) is drawn as 0, never as a stray cell;
    // the largest value has ten digits, which still fit on the screen.
    int32_t rest = value < 0 ? 0 : value;
    int32_t x = onesX;
    while (true) {
        BlitImage(x, y, game.imgNum2[rest % 10], 1);
        rest /= 10;
        if (rest == 0) return x;
        x -= DigitWidth;
    }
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
