// DrawHud: the countdown, the score and a paying stock's bonus in the large digits.
#include "game/figures.h"
#include "game/game_state.h"
#include "play/play.h"
#include "play/play_internal.h"

namespace {

constexpr int32_t ZeroCell = 0;
constexpr int32_t BonusSignCell = 11;
constexpr int32_t RedTimeLeft = 30;  // the last 30 ticks show in red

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

void DrawHud() {
    DrawTimer();
    DrawFigure(game.score, 6, 307, 333, ZeroCell);
    DrawBonusFigure();
}
