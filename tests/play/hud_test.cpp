// DrawHud: the timer's places and tints, the six-digit score, and the bonus figures with the
// sign in the place above their highest digit.
#include <gtest/gtest.h>

#include "play/play.h"
#include "tests/play/play_test.h"

namespace {

// The cells drawn in a figure's places, ones first, read from the lit runs (-1: nothing).
std::vector<int32_t> CellsAt(int32_t onesX, int32_t y, int32_t places) {
    std::vector<int32_t> cells;
    for (int32_t place = 0; place < places; ++place)
        cells.push_back(LitRun(onesX - 26 * place, y) - 1);
    return cells;
}

struct TimerCase {
    const char* name;
    int32_t timeLeft;
    std::vector<int32_t> cells;  // ones first
    uint32_t tint;               // of a white pixel
};

const TimerCase TimerCases[] = {
    {"Start150", 150, {0, 5, 1}, 0x00FF96},       {"At31StillGreenBlue", 31, {1, 3, 0}, 0x00FF96},
    {"At30Red", 30, {0, 3, 0}, 0xC80000},         {"SevenWithLeadingZeros", 7, {7, 0, 0}, 0xC80000},
    {"ZeroIsThreeZeros", 0, {0, 0, 0}, 0xC80000}, {"LongGame999", 999, {9, 9, 9}, 0x00FF96},
};

class Timer : public PlayTest, public testing::WithParamInterface<TimerCase> {};

TEST_P(Timer, ShowsThreePlacesInItsTint) {
    const TimerCase& c = GetParam();
    StartPlay();
    game.timeLeft = c.timeLeft;
    ClearScreen();
    DrawHud();
    EXPECT_EQ(CellsAt(306, 0, 4), (std::vector<int32_t>{c.cells[0], c.cells[1], c.cells[2], -1}));
    EXPECT_TRUE(SameColour(PixelAt(306, 0), c.tint)) << std::hex << PixelAt(306, 0);
}

INSTANTIATE_TEST_SUITE_P(Values, Timer, testing::ValuesIn(TimerCases), CaseName());

struct ScoreCase {
    const char* name;
    int32_t score;
    std::vector<int32_t> cells;
};

const ScoreCase ScoreCases[] = {
    {"ZeroIsSixZeros", 0, {0, 0, 0, 0, 0, 0, -1}},
    {"Fifty", 50, {0, 5, 0, 0, 0, 0, -1}},
    {"Mixed", 702135, {5, 3, 1, 2, 0, 7, -1}},
    {"TheTopFillsAllSix", 999999, {9, 9, 9, 9, 9, 9, -1}},
};

class Score : public PlayTest, public testing::WithParamInterface<ScoreCase> {};

TEST_P(Score, ShowsSixPlacesUntinted) {
    const ScoreCase& c = GetParam();
    StartPlay();
    game.score = c.score;
    ClearScreen();
    DrawHud();
    EXPECT_EQ(CellsAt(307, 333, 7), c.cells);
    EXPECT_TRUE(SameColour(PixelAt(307, 333), White));
}

INSTANTIATE_TEST_SUITE_P(Values, Score, testing::ValuesIn(ScoreCases), CaseName());

struct BonusCase {
    const char* name;
    int32_t bonus;
    std::vector<int32_t> cells;  // ones first; 11 is the sign
    int32_t signX;
};

const BonusCase BonusCases[] = {
    {"FourOnes300", 300, {0, 0, 3, 11, -1}, 229},
    {"FourTwos1000", 1000, {0, 0, 0, 1, 11, -1}, 203},
    {"FourFours13500", 13500, {0, 0, 5, 3, 1, 11, -1}, 177},
};

class BonusFigure : public PlayTest, public testing::WithParamInterface<BonusCase> {};

// comboTimer 2 is the figure's first frame: 2 px up from 300, in green.
TEST_P(BonusFigure, StandsRightAlignedWithItsSign) {
    const BonusCase& c = GetParam();
    StartPlay();
    game.comboBonus = c.bonus;
    game.comboTimer = 2;
    ClearScreen();
    DrawHud();
    EXPECT_EQ(CellsAt(307, 298, int32_t(c.cells.size())), c.cells);
    EXPECT_EQ(LitRun(c.signX, 298), 12);
    uint32_t pixel = PixelAt(307, 298);
    EXPECT_LT((pixel >> 16) & 0xFF, 20u);
    EXPECT_GT((pixel >> 8) & 0xFF, 180u);  // white at alpha 239 under a green tint
}

INSTANTIATE_TEST_SUITE_P(Bonuses, BonusFigure, testing::ValuesIn(BonusCases), CaseName());

TEST_F(PlayTest, NoBonusFigureForAStockThatPaysNothing) {
    StartPlay();
    game.comboBonus = 0;
    game.comboTimer = 2;
    ClearScreen();
    DrawHud();
    EXPECT_EQ(LitRun(307, 298), 0);
}

// The field and its banner fade out over the end sequence; the figures stay at full strength.
TEST_F(PlayTest, TheFiguresKeepFullOpacityDuringTheEndSequence) {
    StartPlay();
    game.timeLeft = 0;
    game.timeUp = 1;
    game.endCounter = 100;
    ClearScreen();
    DrawField();
    DrawEffects();
    DrawHud();
    EXPECT_EQ(CellsAt(307, 333, 6), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(SameColour(PixelAt(307, 333), White));
    EXPECT_TRUE(SameColour(PixelAt(306, 0), 0xC80000)) << std::hex << PixelAt(306, 0);
}

TEST_F(PlayTest, DrawHudLeavesNoBlendOrTintBehind) {
    StartPlay();
    game.timeLeft = 12;
    game.comboBonus = 6000;
    game.comboTimer = 20;
    DrawHud();
    ClearScreen();
    BlitImage(0, 0, game.imgNum2[11], 1);
    EXPECT_TRUE(SameColour(PixelAt(0, 0), White));
}

}  // namespace
