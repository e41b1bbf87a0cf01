// UpdateResult: the result screen after play. The heading rises, the bonus rows and the score
// fade in, the bonuses are paid in one step, and Enter leads on to the ranking.
#include "game/game_state.h"
#include "kit/kit.h"
#include "screens/screen_parts.h"
#include "screens/screens.h"

namespace {

constexpr int32_t PaymentFrame = 101;      // blinkAlpha of the frame that pays the bonuses
constexpr int32_t TimeBonusPerTick = 250;  // long game only
constexpr int32_t NormalSurvivalBonus = 10000;
constexpr int32_t LongSurvivalBonus = 200000;

constexpr int32_t FiguresOnesX = 255;
constexpr int32_t TimeBonusRowY = 130;
constexpr int32_t SurvivalBonusRowY = 190;
constexpr int32_t ScoreRowY = 250;
constexpr int32_t SignCell = 11;

// Phase 0 raises the heading for 54 frames; phase 1 fades the lines in over 110 frames and
// gives their alpha; phase 2 shows them whole.
int32_t AdvancePhases() {
    int32_t lineAlpha = 0;
    if (game.resultPhase == 0) {
        if (game.fadeCounter == 0) game.fadeCounter = 1;
        game.fadeCounter += 1;
        if (game.fadeCounter >= 55) game.resultPhase = 1;
    }
    if (game.resultPhase == 1) {
        if (game.blinkAlpha <= 110) game.blinkAlpha += 1;
        lineAlpha = 4 * game.blinkAlpha;
        if (game.blinkAlpha >= 110) game.resultPhase = 2;
        if (lineAlpha >= 256) lineAlpha = 255;
    }
    if (game.resultPhase == 2) lineAlpha = 255;
    return lineAlpha;
}

void DrawHeading() { DrawModeHeading(71, 160 - 2 * game.fadeCounter, SpriteHeadingResult); }

void DrawLabels() {
    DrawSprite(game.imgGameDesign, SpriteLabelTimeBonus, 80, 100);
    DrawSprite(game.imgGameDesign, SpriteLabelClearBonus, 80, 160);
    DrawSprite(game.imgGameDesign, SpriteLabelScoreResult, 80, 220);
}

// A bonus figure always carries the sign in front of its highest digit.
void DrawBonusRow(int32_t bonus, int32_t y) {
    DrawFigure(bonus, DigitCount(bonus) + 1, FiguresOnesX, y, SignCell);
}

void ClampScore() {
    if (game.score > HighestScore) game.score = HighestScore;
}

// What each bonus row shows until the payment; from the payment on both show 0.
int32_t TimeBonus() {
    if (game.mode != ModeLong) return 0;
    return TimeBonusPerTick * (LongGameTicks - game.timeLeft);
}

int32_t SurvivalBonus() {
    if (game.timeUp != 1) return 0;
    return game.mode == ModeLong ? LongSurvivalBonus : NormalSurvivalBonus;
}

// The normal game pays (and sounds) only when the timer ran out; the long game always pays,
// its time bonus and, when the timer ran out, its survival bonus, in one step.
void PayBonuses() {
    if (game.mode != ModeLong && game.timeUp != 1) return;
    PlaySound(game.sndSelect);
    game.score += TimeBonus() + SurvivalBonus();
    ClampScore();
}

void DrawBonusesAndScore() {
    if (game.blinkAlpha == PaymentFrame) PayBonuses();
    bool paid = game.blinkAlpha >= PaymentFrame;
    DrawBonusRow(paid ? 0 : TimeBonus(), TimeBonusRowY);
    DrawBonusRow(paid ? 0 : SurvivalBonus(), SurvivalBonusRowY);
    DrawWholeFigure(game.score, FiguresOnesX, ScoreRowY);
}

void LeaveOnEnter() {
    if (KeyHeld(KeyEnter) != 1) return;
    PlaySound(game.sndSelect);
    game.resultPhase = 0;
    game.fadeCounter = 0;
    game.blinkAlpha = 0;
    game.blinkStep = 1;
    game.resultPromptAlpha = 0;
    game.resultPromptStep = 1;
    game.scene = SceneRanking;
}

}  // namespace

void UpdateResult() {
    int32_t lineAlpha = AdvancePhases();
    DrawFieldBackground();
    DrawHeading();
    if (game.resultPhase >= 1) {
        SetBlendState(BlendAlpha, lineAlpha);
        DrawLabels();
        DrawBonusesAndScore();
        SetBlendState(BlendNone, 0);
    }
    if (game.resultPhase >= 2) {
        PulsePromptAlpha(game.resultPromptAlpha, game.resultPromptStep);
        SetBlendState(BlendAlpha, game.resultPromptAlpha);
        DrawSprite(game.imgGameDesign, SpritePromptEnterResult, 76, 287);
        SetBlendState(BlendNone, 0);
        LeaveOnEnter();
    }
}
