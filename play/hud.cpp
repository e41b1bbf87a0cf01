// DrawHud: the countdown, the score and a paying stock's bonus in the large digits.
#include "play/play.h"
#include "play/play_internal.h"
#include "shell/game_state.h"

namespace {

constexpr int32_t DigitPixels = 26;
constexpr int32_t ZeroCell = 0;
constexpr int32_t BonusSignCell = 11;
constexpr int32_t RedTimeLeft = 30;  // the last 30 ticks show in red

// 1 for 0..9, 2 for 10..99, and so on.
int32_t DigitCount(int32_t value) {
    int32_t count = 1;
    for (int64_t power = 10; power <= value; power *= 10) ++count;
    return count;
}

void DrawTimer() {
    if (game.timeLeft > RedTimeLeft) {
        SetTintColor(0, 255, 150);
    } else {
        SetTintColor(200, 0, 0);
    }
    DrawFigure(game.timeLeft, 3, 306, 0, ZeroCell);
    SetTintColor(255, 255, 255);
}

// The bonus stands right-aligned over the score with its sign just left of its highest digit;
// it rises and fades with the bonus banner, one frame behind it.
void DrawBonusFigure() {
    if (game.comboTimer < 1 || game.comboBonus < 1) return;
    SetTintColor(0, 255, 0);
    SetBlendState(BlendAlpha, 255 - 8 * game.comboTimer);
    DrawFigure(game.comboBonus, DigitCount(game.comboBonus) + 1, 307, 300 - game.comboTimer,
               BonusSignCell);
    SetBlendState(BlendNone, 0);
    SetTintColor(255, 255, 255);
}

}  // namespace

// Place j (0 the ones) lies 26 px left of place j - 1; places above the highest digit get the
// filler cell.
void DrawFigure(int32_t value, int32_t places, int32_t onesX, int32_t y, int32_t fillerCell) {
    int32_t rest = value < 0 ? 0 : value;  // no figure of the game goes below 0
    int32_t digits = DigitCount(rest);
    for (int32_t place = 0; place < places; ++place) {
        int32_t cell = place < digits ? rest % 10 : fillerCell;
        rest /= 10;
        BlitImage(onesX - DigitPixels * place, y, game.imgNum2[cell], 1);
    }
}

void DrawHud() {
    DrawTimer();
    DrawFigure(game.score, 6, 307, 333, ZeroCell);
    DrawBonusFigure();
}
