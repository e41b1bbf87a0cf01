// Boxes: the covered pixels and their clipping, the blend param as opacity, the tint, outlines
// and PackColor.
#include <random>

#include "tests/kit/raster_fixture.h"
#include "tests/support/case_name.h"

namespace raster_test {
namespace {

struct BoxCase {
    const char* name;
    int x1, y1, x2, y2;
};

class FillClipTest : public RasterTest, public testing::WithParamInterface<BoxCase> {
protected:
    // Width and height differ, so mixing up x and y gives a wrong picture. The 20 pixels and the
    // row step of 5 in the test below must follow this size.
    void SetUp() override { StartScreen(5, 4); }
};

// Pixels from (x1, y1) up to but not including (x2, y2), worked out one by one.
TEST_P(FillClipTest, CoversTheHalfOpenBoxOnTheScreen) {
    const BoxCase& c = GetParam();
    const uint16_t white = Levels(31, 63, 31);
    ASSERT_EQ(FillBox(c.x1, c.y1, c.x2, c.y2, PackColor(255, 255, 255), 1), 0);
    std::vector<uint16_t> expected(20, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Box (1, 1)-(3, 2) takes x = 1 and 2 in row 1, so indices 6 and 7. With equal or
            // reversed corners no x passes both bounds, and the screen must stay black.
            if (x >= c.x1 && x < c.x2 && y >= c.y1 && y < c.y2) expected[y * 5 + x] = white;
        }
    }
    EXPECT_TRUE(ScreenIs(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FillClipTest,
    testing::Values(BoxCase{"inside", 1, 1, 3, 2}, BoxCase{"one_pixel", 4, 3, 5, 4},
                    BoxCase{"whole_screen_and_more", -9, -9, 99, 99},
                    BoxCase{"past_left", -3, 0, 1, 4}, BoxCase{"past_right", 3, 1, 8, 3},
                    BoxCase{"past_top", 0, -5, 5, 1}, BoxCase{"past_bottom", 2, 3, 4, 40},
                    BoxCase{"curtain_start", 0, -374, 380, 6}, BoxCase{"empty", 2, 2, 2, 3},
                    BoxCase{"reversed", 3, 3, 1, 1}, BoxCase{"off_screen", 5, 0, 9, 4}),
    CaseName());

// Repaints the grey first so that successive calls don't build on each other. The tint stays as
// the caller set it, which the tint test relies on.
uint16_t FillOneOverGrey(int32_t mode, int32_t param, int32_t colour) {
    FillScreen(Levels(16, 32, 16));
    SetBlendState(mode, param);
    FillBox(0, 0, 1, 1, colour, 1);
    return Screen()[0];
}

TEST_F(RasterTest, BlendParamIsTheBoxOpacity) {
    // black at a = 128/255 over (16, 32, 16): 16 x 127/255 = 7.97, 32 x 127/255 = 15.94
    EXPECT_EQ(FillOneOverGrey(BlendAlpha, 128, PackColor(0, 0, 0)), Levels(8, 16, 8));
    EXPECT_EQ(FillOneOverGrey(BlendAlpha, 0, PackColor(0, 0, 0)), Levels(16, 32, 16));
    // 300 must act as 255. Cut to eight bits it would be 44, and red would stay near 16 x 211/255
    // = 13 instead of 0.
    EXPECT_EQ(FillOneOverGrey(BlendAlpha, 300, PackColor(0, 0, 0)), Levels(0, 0, 0));
    EXPECT_EQ(FillOneOverGrey(BlendNone, 0, PackColor(255, 0, 0)), Levels(31, 0, 0));
    // white added at a = 51/255: 16 + 31/5 = 22.2, 32 + 63/5 = 44.6
    EXPECT_EQ(FillOneOverGrey(BlendAdd, 51, PackColor(255, 255, 255)), Levels(22, 45, 22));
    // 16 - 31 and 32 - 63 fall below zero and must stop at 0, not wrap round to bright levels.
    EXPECT_EQ(FillOneOverGrey(BlendSub, 255, PackColor(255, 255, 255)), Levels(0, 0, 0));
}

TEST_F(RasterTest, TintMultipliesTheBoxColour) {
    SetTintColor(255, 0, 128);
    // 8-bit channels times tint / 255, then to levels: red 31, green 0, blue 128 -> 15.56 -> 16
    EXPECT_EQ(FillOneOverGrey(BlendNone, 0, PackColor(255, 255, 255)), Levels(31, 0, 16));
    SetTintColor(0, 0, 0);
    EXPECT_EQ(FillOneOverGrey(BlendNone, 0, PackColor(255, 255, 255)), Levels(0, 0, 0));
}

TEST_F(RasterTest, PackColorClampsEachChannel) {
    EXPECT_EQ(PackColor(0, 0, 0), 0);
    EXPECT_EQ(PackColor(300, -5, 128), PackColor(255, 0, 128));
    // One step in 255 is 0.12 of a 5-bit level and would vanish in RGB565, so these need a packed
    // form that keeps the 8-bit channels apart.
    EXPECT_NE(PackColor(1, 0, 0), PackColor(0, 1, 0));
    EXPECT_NE(PackColor(0, 1, 0), PackColor(0, 0, 1));
}

TEST_F(RasterTest, UnfilledBoxDrawsItsOutlineOnceUnderBlend) {
    // Adding at full opacity exposes a pixel drawn twice: a corner, shared by two edges, would
    // read 16 instead of 8.
    SetBlendState(BlendAdd, 255);
    FillScreen(0);
    // Expand(8, 31) = 2055 / 31 = 66, which comes back as level 8. The final 0 asks for the
    // outline; x2 and y2 are exclusive here too, so the far edges lie in column 3 and row 2.
    ASSERT_EQ(FillBox(0, 0, 4, 3, PackColor(0, 0, static_cast<int32_t>(Expand(8, 31))), 0), 0);
    const uint16_t edge = Levels(0, 0, 8), none = 0;
    EXPECT_TRUE(ScreenIs({edge, edge, edge, edge,  //
                          edge, none, none, edge,  //
                          edge, edge, edge, edge,  //
                          none, none, none, none}));
}

struct ModeCase {
    const char* name;
    int32_t mode;
};

class FillModeTest : public RasterTest, public testing::WithParamInterface<ModeCase> {
protected:
    void SetUp() override { StartScreen(80, 16); }
};

// Boxes blend runs of their colour sixteen pixels at a time in chunks of 64; rows of 78 pixels
// take whole chunks, whole sixteens and a padded rest. They must give what blending each
// pixel does.
TEST_P(FillModeTest, TableFillMatchesTheReferenceLoop) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 40; ++round) {
        std::vector<uint16_t> start(80 * 16);
        for (uint16_t& pixel : start) pixel = static_cast<uint16_t>(random());
        const int32_t colour = PackColor(byte(random), byte(random), byte(random));
        // Full opacity would come up about once in 256 random params, so each fifth round sets it.
        SetBlendState(GetParam().mode, round % 5 == 0 ? 255 : byte(random));
        SetTintColor(byte(random), byte(random), byte(random));
        std::copy(start.begin(), start.end(), BackBufferTarget());
        FillBox(1, 2, 79, 16, colour, 1);
        const std::vector<uint16_t> fast = Screen();
        UseReferenceBlending(true);
        std::copy(start.begin(), start.end(), BackBufferTarget());
        FillBox(1, 2, 79, 16, colour, 1);
        UseReferenceBlending(false);
        SCOPED_TRACE("round " + std::to_string(round));
        // The screen now holds the reference result, so in a failure message the "expected" levels
        // are those of the table fill.
        EXPECT_TRUE(ScreenIs(fast));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FillModeTest,
                         testing::Values(ModeCase{"none", BlendNone}, ModeCase{"alpha", BlendAlpha},
                                         ModeCase{"add", BlendAdd}, ModeCase{"sub", BlendSub}),
                         CaseName());

}  // namespace
}  // namespace raster_test
