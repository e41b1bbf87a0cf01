// DrawEffects: the pop-up glyphs, the warning marker's colours and blink, the labels and
// banners, the drawing state it leaves, and the end sequence up to the result screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "play/play.h"
#include "tests/play/play_test.h"

namespace {

// Rough colour classes of a screen pixel, from the channels that are clearly lit.
std::string ColourClass(uint32_t pixel) {
    // A channel counts as lit only above 150, so a strongly faded colour loses its class: 0xFF0000
    // is "red", but 0x960000 (150) falls through to "other".
    bool r = ((pixel >> 16) & 0xFF) > 150, g = ((pixel >> 8) & 0xFF) > 150,
         b = (pixel & 0xFF) > 150;
    if (r && g && b) return "white";
    if (r && !g && !b) return "red";
    if (!r && g && !b) return "green";
    // Black means a pixel of exactly 0. A faint leftover such as 0x000001 comes out as "other", so
    // stray drawing is not mistaken for an untouched pixel.
    if (pixel == 0) return "black";
    return "other";
}

// A colour drawn at the given alpha over black.
uint32_t Faded(uint32_t colour, uint32_t alpha) {
    // Each channel is scaled alone, and the integer division rounds down: 0x00FF00 at alpha 247
    // gives 0x00F700. The colour underneath is taken as 0, so the result holds only for something
    // drawn on a cleared screen.
    uint32_t r = (colour >> 16 & 0xFF) * alpha / 255, g = (colour >> 8 & 0xFF) * alpha / 255;
    return r << 16 | g << 8 | (colour & 0xFF) * alpha / 255;
}

struct PopupCase {
    const char* name;
    int32_t kind;
    int32_t digits;
    std::vector<int32_t> glyphs;
    int32_t xShift;
    const char* colour;
};

// Cell 10 opens the red kind and cell 11 the white ones. Three glyphs start 5 px left of the
// cell's x and four start 15 px left, so digits, glyphs and xShift have to change together.
const PopupCase PopupCases[] = {
    {"Kind1Plus50", 1, 3, {11, 5, 0}, -5, "white"},
    {"Kind2Plus100", 2, 4, {11, 1, 0, 0}, -15, "white"},
    {"Kind3Plus350", 3, 4, {11, 3, 5, 0}, -15, "white"},
    {"Kind4Plus600", 4, 4, {11, 6, 0, 0}, -15, "white"},
    {"Kind5Minus500InRed", 5, 4, {10, 5, 0, 0}, -15, "red"},
};

class Popup : public PlayTest, public testing::WithParamInterface<PopupCase> {};

TEST_P(Popup, ShowsTheKindsGlyphsOverItsCell) {
    const PopupCase& c = GetParam();
    StartPlay();
    game.popupKind = c.kind;
    game.popupDigits = c.digits;
    game.popupCell = 64;
    game.popupTimer = 0;
    ClearScreen();
    DrawEffects();
    // Cell 64 is column 4, row 6 at ten cells a row, which gives 30 * 4 + 30 = 150 and 30 * 6 + 35
    // = 215. With a shift of -15 the first glyph starts at 135, the number the later popup tests
    // write out directly.
    int32_t x = 30 * 4 + 30 + c.xShift;
    int32_t y = 30 * 6 + 35;
    for (size_t k = 0; k < c.glyphs.size(); ++k) {
        // A glyph is recognised by its lit run, one longer than its cell number: digit 0 gives 1
        // and cell 11 gives 12. That keeps a drawn 0 apart from a run of 0, which means nothing
        // was drawn.
        EXPECT_EQ(LitRun(x + 13 * int32_t(k), y), c.glyphs[k] + 1) << "glyph " << k;
    }
    EXPECT_EQ(LitRun(x + 13 * int32_t(c.glyphs.size()), y), 0);  // no glyph after the last
    EXPECT_EQ(ColourClass(PixelAt(x, y)), c.colour);
    // The timer is used first and advanced afterwards: the glyphs stood at the height for 0, and 1
    // is left for the next frame.
    EXPECT_EQ(game.popupTimer, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Popup, testing::ValuesIn(PopupCases), CaseName());

struct OddPopupCase {
    const char* name;
    int32_t kind;
    int32_t digits;
    int32_t glyphsShown;
};

// Values no bite leaves behind (a state set from outside) draw only what the glyph table holds.
const OddPopupCase OddPopupCases[] = {
    {"UnknownKindShowsNothing", 9, 4, 0},
    {"GlyphCountPastTheTableStopsAtFour", 2, 40, 4},
    {"NegativeGlyphCountShowsNothing", 3, -2, 0},
};

class OddPopup : public PlayTest, public testing::WithParamInterface<OddPopupCase> {};

TEST_P(OddPopup, DrawsNoGlyphOutsideTheTable) {
    const OddPopupCase& c = GetParam();
    StartPlay();
    game.popupKind = c.kind;
    game.popupDigits = c.digits;
    // popupTimer is not set here, so the fixed row 215 below depends on StartPlay leaving it at 0;
    // a running timer would lift the glyphs off that row.
    game.popupCell = 64;
    ClearScreen();
    DrawEffects();
    // Six places are probed, two more than the table holds, so an overrun would show. With a count
    // of 40, places 0 to 3 are lit while 4 and 5, at x 187 and 200, stay dark.
    for (int32_t k = 0; k < 6; ++k) {
        EXPECT_EQ(LitRun(135 + 13 * k, 215) > 0, k < c.glyphsShown) << "glyph " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Values, OddPopup, testing::ValuesIn(OddPopupCases), CaseName());

TEST_F(PlayTest, APopupRisesAndEndsAfter25Frames) {
    StartPlay();
    game.popupKind = 2;
    game.popupDigits = 4;
    game.popupCell = 64;
    game.popupTimer = 0;
    // Ten calls take popupTimer from 0 to 10. The screen is cleared only before a frame that is
    // measured, because earlier frames would otherwise lie under the translucent glyphs and spoil
    // the comparison with Faded.
    for (int32_t frame = 1; frame <= 10; ++frame) DrawEffects();
    ClearScreen();
    DrawEffects();  // popupTimer 10: ten pixels up, at alpha 255 - 80
    // The second glyph is probed, 13 px right of the first. For kind 2 it is the digit 1, hence a
    // run of 2.
    EXPECT_EQ(LitRun(135 + 13, 215 - 10), 2);
    EXPECT_TRUE(SameColour(PixelAt(135 + 13, 215 - 10), Faded(White, 175)));
    for (int32_t frame = 12; frame <= 20; ++frame) DrawEffects();
    ClearScreen();
    DrawEffects();  // popupTimer 20: alpha 255 - 160
    EXPECT_EQ(LitRun(135 + 13, 215 - 20), 2);
    EXPECT_TRUE(SameColour(PixelAt(135 + 13, 215 - 20), Faded(White, 95)));
    // Frames 22 to 24 leave the timer at 24 with the popup still alive. The 25th call ends it,
    // clearing kind and timer together so that the next popup starts from 0.
    for (int32_t frame = 22; frame <= 24; ++frame) DrawEffects();
    EXPECT_EQ(game.popupKind, 2);
    DrawEffects();
    EXPECT_EQ(game.popupKind, 0);
    EXPECT_EQ(game.popupTimer, 0);
}

struct WarningCase {
    const char* name;
    int32_t distance;  // of the falling block from its rest
    const char* colour;
    int32_t blinkAfter;
};

// The cases sit on both sides of each limit: green up to -181, white from -180 to -91, red from
// -90 to the rest. The green cases leave warnBlink at 0, so the blink counter runs only in the
// nearer range.
const WarningCase WarningCases[] = {
    {"GreenAtTheTop", -355, "green", 0}, {"GreenAt181", -181, "green", 0},
    {"WhiteAt180", -180, "white", 1},    {"WhiteAt91", -91, "white", 1},
    {"RedAt90", -90, "red", 1},          {"RedAtRest", 0, "red", 1},
};

class Warning : public PlayTest, public testing::WithParamInterface<WarningCase> {};

TEST_P(Warning, TakesItsColourFromTheDistance) {
    const WarningCase& c = GetParam();
    StartPlay();
    game.warnCell = 54;
    game.warnRow = 5;
    // The rest height of row 5 is 30 * 5 = 150, so a distance of -180 puts the block at cellY -30.
    game.cellY[54] = 150 + c.distance;
    ClearScreen();
    DrawEffects();
    EXPECT_EQ(ColourClass(PixelAt(game.playerX + 11, game.playerY - 13)), c.colour);
    EXPECT_EQ(game.warnBlink, c.blinkAfter);
}

INSTANTIATE_TEST_SUITE_P(Distances, Warning, testing::ValuesIn(WarningCases), CaseName());

TEST_F(PlayTest, TheWarningBlinksThreeFramesOnOneOffInTheLowerHalf) {
    StartPlay();
    game.warnCell = 54;
    game.warnRow = 5;
    game.cellY[54] = 100;
    std::vector<bool> shown;
    for (int32_t frame = 1; frame <= 8; ++frame) {
        ClearScreen();
        DrawEffects();
        shown.push_back(PixelAt(game.playerX + 11, game.playerY - 13) != 0);
    }
    // The blink counter starts at 0 and hides frames 3 and 7. Eight frames are needed to see the
    // full run of three shown frames, 4 to 6, between two hidden ones.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, true, true, true, false, true}));
}

TEST_F(PlayTest, NoWarningWithoutAFallingBlockInTheFieldOrDuringTheEnd) {
    StartPlay();
    // 999 is the value DrawField leaves when no block falls on the character. 100 and -1 lie just
    // past either end of the field's cells, 0 to 99, and must not be used as an index into cellY.
    for (int32_t outside : {999, 100, -1}) {
        game.warnCell = outside;
        ClearScreen();
        DrawEffects();
        EXPECT_EQ(PixelAt(game.playerX + 11, game.playerY - 13), 0u) << "warnCell " << outside;
    }
    game.warnCell = 54;
    game.warnRow = 5;
    game.cellY[54] = 140;
    // The block is 10 px from its rest, close enough for a red marker, so the running end counter
    // is what has to suppress it here.
    game.endCounter = 1;
    ClearScreen();
    DrawEffects();
    EXPECT_EQ(PixelAt(game.playerX + 11, game.playerY - 13), 0u);
}

TEST_F(PlayTest, LabelsBannersAndStockIconsLieWhereTheyBelong) {
    StartPlay();
    game.stock[0] = 2;
    game.stock[2] = 4;
    game.discardTimer = 1;
    ClearScreen();
    DrawEffects();
    EXPECT_TRUE(SameColour(PixelAt(85, 332), ScoreLabelColour));
    EXPECT_TRUE(SameColour(PixelAt(239, 26), TimerLabelColour));
    EXPECT_TRUE(SameColour(PixelAt(13, 107), BlockColour[2]));  // slot 0's box (4, 95)-(22, 119)
    EXPECT_EQ(PixelAt(13, 147), 0u);                            // slot 1 is empty
    EXPECT_TRUE(SameColour(PixelAt(13, 187), BlockColour[4]));
    EXPECT_EQ(PixelAt(22, 107), 0u);  // right of the box
    // "DISCARD" rises one pixel above its start: 27 + 1 above the character, 30 to its left
    EXPECT_NE(PixelAt(game.playerX - 30, game.playerY - 28), 0u);
    // The dark pixel directly above pins the label's top edge; the lit one alone would also pass
    // if the label stood higher.
    EXPECT_EQ(PixelAt(game.playerX - 30, game.playerY - 29), 0u);
}

struct BannerCase {
    const char* name;
    int32_t timeUp;
    uint32_t colour;
    int32_t dx, dy;
    int32_t endCounter;
};

const BannerCase BannerCases[] = {
    {"CrushedSaysOuch", 0, CrushedColour, 15, -45, 1},
    {"TimeUp", 1, TimeUpColour, 15, -75, 1},
    {"CrushedHalfFadedAt64", 0, CrushedColour, 15, -45, 64},
    {"TimeUpGoneAt128", 1, TimeUpColour, 15, -75, 128},
};

class EndBanner : public PlayTest, public testing::WithParamInterface<BannerCase> {};

TEST_P(EndBanner, ShowsOverTheCharacter) {
    const BannerCase& c = GetParam();
    StartPlay();
    game.timeUp = c.timeUp;
    game.endCounter = c.endCounter;
    ClearScreen();
    DrawEffects();
    // over black, at alpha 255 - 2 x endCounter (none left from 128 on)
    uint32_t alpha = uint32_t(std::max(0, 255 - 2 * c.endCounter));
    uint32_t pixel = PixelAt(game.playerX + c.dx, game.playerY + c.dy);
    EXPECT_TRUE(SameColour(pixel, Faded(c.colour, alpha))) << std::hex << pixel;
    EXPECT_EQ(PixelAt(game.playerX + c.dx - 1, game.playerY + c.dy), 0u);
    // The counter advances in DrawEffects even on a frame where the banner is already fully
    // transparent, 128 to 129, since the end sequence still has to run on.
    EXPECT_EQ(game.endCounter, c.endCounter + 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, EndBanner, testing::ValuesIn(BannerCases), CaseName());

struct BonusBannerCase {
    const char* name;
    std::vector<int32_t> stock;
    int32_t comboBonus;
    int32_t comboTimer;  // before the call
    int32_t bannerY;     // 270 - the comboTimer it is drawn with; 0: not drawn
};

// A timer of 0 is started and drawn within the same call, so the first banner uses 1 and stands at
// 269. A timer already running is drawn as it is: 10 gives 260.
const BonusBannerCase BonusBannerCases[] = {
    {"PaysFromTheFrameTheStockFills", {1, 1, 1, 1}, 0, 0, 269},
    {"RisesOnePixelAFrame", {4, 4, 4, 4}, 13500, 10, 260},
    {"NonPayingStockShowsNothing", {1, 1, 1, 2}, 0, 0, 0},
};

class BonusBanner : public PlayTest, public testing::WithParamInterface<BonusBannerCase> {};

// "BONUS!" at (196, 270 - comboTimer), green, fading by 8 a frame.
TEST_P(BonusBanner, RisesInGreenOverTheFieldsLowerRight) {
    const BonusBannerCase& c = GetParam();
    StartPlay();
    for (int32_t slot = 0; slot < 4; ++slot) game.stock[slot] = c.stock[slot];
    game.comboBonus = c.comboBonus;
    game.comboTimer = c.comboTimer;
    ClearScreen();
    DrawEffects();
    if (c.bannerY == 0) {
        EXPECT_EQ(PixelAt(196, 269), 0u);
        EXPECT_EQ(PixelAt(250, 280), 0u);
        return;
    }
    // The distance risen equals the timer, so the alpha is 247 at y 269 and 175 at y 260.
    uint32_t alpha = uint32_t(255 - 8 * (270 - c.bannerY));
    EXPECT_TRUE(SameColour(PixelAt(196, c.bannerY), Faded(0x00FF00, alpha)));
    // The opposite corner fixes the banner's size at 134 by 27 px. The four checks after it probe
    // one pixel outside the left, top, right and bottom edges.
    EXPECT_TRUE(SameColour(PixelAt(329, c.bannerY + 26), Faded(0x00FF00, alpha)));
    EXPECT_EQ(PixelAt(195, c.bannerY), 0u);
    EXPECT_EQ(PixelAt(196, c.bannerY - 1), 0u);
    EXPECT_EQ(PixelAt(330, c.bannerY), 0u);
    EXPECT_EQ(PixelAt(196, c.bannerY + 27), 0u);
}

INSTANTIATE_TEST_SUITE_P(Stocks, BonusBanner, testing::ValuesIn(BonusBannerCases), CaseName());

// Every effect running at once; afterwards a plain white sprite must draw plain white.
TEST_F(PlayTest, DrawEffectsLeavesNoBlendOrTintBehind) {
    StartPlay();
    game.popupKind = 5;
    game.popupDigits = 4;
    game.popupCell = 11;
    game.warnCell = 54;
    game.warnRow = 5;
    game.cellY[54] = 140;
    for (int32_t slot = 0; slot < 4; ++slot) game.stock[slot] = 4;
    game.discardTimer = 3;
    // The end counter has to stay 0, because a running end sequence would suppress the warning
    // marker and its tint would go untested.
    game.endCounter = 0;
    DrawEffects();
    ClearScreen();
    BlitImage(0, 0, game.imgNum2[11], 1);
    EXPECT_TRUE(SameColour(PixelAt(0, 0), White));
}

// A crushed character: the end sequence runs 129 frames from the crushing frame on, and the
// last of them switches to the result screen with its music.
TEST_F(PlayTest, TheEndSequenceReachesTheResultScreenAfter129Frames) {
    StartPlay();
    FillWithSteel({54});
    PlaceBlock(54, 1, PhaseFalling);
    game.cellY[54] = 150;
    game.cellFall[54] = 72;
    RunPasses(1);
    EXPECT_EQ(TimesPlayed(game.sndPuti), 1);
    // The crush starts the counter at 1 and DrawEffects advances it within the same pass, so 2 is
    // already there. Another 127 passes bring it to 129, and the next one, the 129th in all,
    // changes the scene and resets the counter.
    EXPECT_EQ(game.endCounter, 2);
    RunPasses(127);
    EXPECT_EQ(game.scene, ScenePlay);
    EXPECT_EQ(game.endCounter, 129);
    EXPECT_TRUE(MusicCalls().empty());
    RunPasses(1);
    EXPECT_EQ(game.scene, SceneResult);
    EXPECT_EQ(game.endCounter, 0);
    EXPECT_EQ(MusicCalls(), (std::vector<std::string>{"halt", "start bgm\\bgm3.mid"}));
}

TEST_F(PlayTest, TimeUpEndsPlay129FramesAfterTheLastTick) {
    StartPlay();
    FillWithSteel({54});
    game.timeLeft = 1;
    // The timer stands one pass before its last tick. Unlike a crush, the counter reads 1 after
    // this pass, so 128 more reach 129 and the switch comes on the 129th pass after the tick.
    game.timerFrames = 39;
    RunPasses(1);
    EXPECT_EQ(game.endCounter, 1);
    RunPasses(128);
    EXPECT_EQ(game.scene, ScenePlay);
    RunPasses(1);
    EXPECT_EQ(game.scene, SceneResult);
    // timeUp outlives the change of scene, although the crush test shows endCounter being reset
    // there.
    EXPECT_EQ(game.timeUp, 1);
    EXPECT_EQ(game.timeLeft, 0);
}

}  // namespace
