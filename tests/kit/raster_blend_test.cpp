// Blend modes, tint and their clamps: hand-computed pixels, an independent float formula, and
// the fast inner loops against the reference loop.
#include <algorithm>
#include <cmath>
#include <random>

#include "tests/kit/raster_fixture.h"
#include "tests/support/case_name.h"

namespace raster_test {
namespace {

// Draws small images through BlitImage and compares the back buffer with results obtained in three
// other ways: a table of fixed pixels, a floating-point formula, and the renderer's own reference
// loop. Blend mode, parameter and tint are drawing state that stays set between calls, so the
// helpers set them before each draw. The target pixels must be rewritten too, because blending
// reads what is already on the screen. Later tests cover out-of-range values, an unknown mode and
// the reset of that state.
struct Tint {
    int32_t r, g, b;
};
// The neutral tint: each channel is multiplied by 255/255, so the source stays as it is.
constexpr Tint kWhite{255, 255, 255};

struct HandCase {
    const char* name;
    int32_t mode;
    // Strength from 0 to 255 for alpha, add and sub. BlendNone ignores it, as the row with 10
    // shows.
    int32_t param;
    Tint tint;
    uint16_t source;
    uint16_t target;
    uint16_t expected;
};

// Levels are 5-bit red, 6-bit green, 5-bit blue; each expectation worked out by hand.
const HandCase kHandCases[] = {
    {"none_writes_source", BlendNone, 0, kWhite, Levels(31, 0, 0), Levels(5, 5, 5),
     Levels(31, 0, 0)},
    {"none_ignores_param", BlendNone, 10, kWhite, Levels(3, 40, 7), Levels(20, 20, 20),
     Levels(3, 40, 7)},
    // 31 x 128/255 = 15.56 -> 16
    {"none_tinted",
     BlendNone,
     0,
     {128, 255, 0},
     Levels(31, 63, 31),
     Levels(5, 5, 5),
     Levels(16, 63, 0)},
    // 31 x 128/255 = 15.56 -> 16, 63 x 128/255 = 31.62 -> 32
    {"alpha_half", BlendAlpha, 128, kWhite, Levels(31, 63, 31), Levels(0, 0, 0),
     Levels(16, 32, 16)},
    {"alpha_full", BlendAlpha, 255, kWhite, Levels(3, 40, 7), Levels(20, 20, 20), Levels(3, 40, 7)},
    {"alpha_zero", BlendAlpha, 0, kWhite, Levels(3, 40, 7), Levels(20, 20, 20), Levels(20, 20, 20)},
    // a = 0.2: 31 x 0.2 = 6.2 -> 6, 63 x 0.8 = 50.4 -> 50, 10 x 0.8 = 8
    {"alpha_fifth", BlendAlpha, 51, kWhite, Levels(31, 0, 0), Levels(0, 63, 10), Levels(6, 50, 8)},
    {"alpha_tinted",
     BlendAlpha,
     255,
     {0, 255, 0},
     Levels(31, 63, 31),
     Levels(0, 0, 0),
     Levels(0, 63, 0)},
    // 10 + 15.56 -> 26, 20 + 31.62 -> 52
    {"add_half", BlendAdd, 128, kWhite, Levels(31, 63, 31), Levels(10, 20, 10), Levels(26, 52, 26)},
    {"add_saturates", BlendAdd, 255, kWhite, Levels(31, 63, 31), Levels(20, 40, 20),
     Levels(31, 63, 31)},
    {"add_tinted",
     BlendAdd,
     255,
     {255, 0, 0},
     Levels(31, 63, 31),
     Levels(0, 10, 0),
     Levels(31, 10, 0)},
    // 20 - 15.56 -> 4, 40 - 31.62 -> 8
    {"sub_half", BlendSub, 128, kWhite, Levels(31, 63, 31), Levels(20, 40, 20), Levels(4, 8, 4)},
    {"sub_stops_at_zero", BlendSub, 255, kWhite, Levels(31, 63, 31), Levels(10, 20, 10),
     Levels(0, 0, 0)},
    {"sub_tinted",
     BlendSub,
     255,
     {0, 0, 255},
     Levels(31, 63, 31),
     Levels(10, 20, 10),
     Levels(10, 20, 0)},
};

class HandBlendTest : public RasterTest, public testing::WithParamInterface<HandCase> {};

TEST_P(HandBlendTest, OnePixelBlendsAsWorkedOut) {
    const HandCase& c = GetParam();
    // The packed source is widened to 8-bit channels for loading and has to come back as the same
    // levels, or even the plain BlendNone rows would fail.
    const int32_t image =
        MakeImage(1, 1, {FromLevels(Red565(c.source), Green565(c.source), Blue565(c.source))});
    FillScreen(c.target);
    SetBlendState(c.mode, c.param);
    SetTintColor(c.tint.r, c.tint.g, c.tint.b);
    ASSERT_EQ(BlitImage(1, 2, image, 1), 0);
    std::vector<uint16_t> expected(16, c.target);
    // Index 9 is column 1 of row 2 on the 4 x 4 screen. Swapped coordinates would hit index 6
    // instead, and the other 15 pixels must keep the target colour.
    expected[2 * 4 + 1] = c.expected;
    EXPECT_TRUE(ScreenIs(expected));
}

INSTANTIATE_TEST_SUITE_P(Modes, HandBlendTest, testing::ValuesIn(kHandCases), CaseName());

// A random 8 x 8 image and screen under a random drawing state. With keyed opacity some
// pixels are the key colour; otherwise every pixel has its own alpha.
struct RandomScene {
    // Holds the random colour even where the image got the key colour; the alpha of 0 stored for
    // that pixel keeps the value out of the expected result.
    std::vector<uint16_t> source;
    std::vector<uint8_t> alpha;  // 0 for keyed pixels
    std::vector<uint16_t> target;
    int32_t param;
    Tint tint;
    int32_t image;
};

// Takes the generator by reference, so successive calls give different scenes while a fixed seed
// repeats the run. The flags change how many numbers are drawn, so the same seed gives different
// scenes for different flags.
RandomScene MakeScene(std::mt19937& random, bool keyed, bool tinted) {
    std::uniform_int_distribution<int> byte(0, 255);
    RandomScene scene{};
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 64; ++i) {
        const uint16_t colour = static_cast<uint16_t>(random());
        // About one pixel in four becomes keyed (64 of 256 values).
        const bool key = keyed && byte(random) < 64;
        // Keyed scenes use full alpha throughout, which leaves the key as the only source of
        // transparency.
        const uint8_t alpha = keyed ? 255 : static_cast<uint8_t>(byte(random));
        const uint32_t rgb =
            key ? kKey : FromLevels(Red565(colour), Green565(colour), Blue565(colour));
        rgba.insert(rgba.end(), {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                 static_cast<uint8_t>(rgb), alpha});
        scene.source.push_back(colour);
        scene.alpha.push_back(key ? 0 : alpha);
        scene.target.push_back(static_cast<uint16_t>(random()));
    }
    const int32_t params[] = {0, 1, 127, 128, 254, 255};
    // 96 of 256 draws, about three in eight, pick from the edge values, where rounding and
    // shortcuts for empty or full strength are most likely to differ. The rest take any value from
    // 0 to 255.
    scene.param = byte(random) < 96 ? params[byte(random) % 6] : byte(random);
    // Braces evaluate their items from left to right, so red, green and blue take their random
    // numbers in a fixed order.
    scene.tint = tinted ? Tint{byte(random), byte(random), byte(random)} : kWhite;
    scene.image = AddImageFromPixels(8, 8, rgba.data());
    return scene;
}

// The kit table's formula in floating point, from the 5/6-bit levels, rounded to a level.
int FloatFormula(int32_t mode, double param, double opacity, double tint, int source, int target,
                 int top) {
    // Parameter and pixel opacity multiply. With 64 and 128, a = 0.251 x 0.502 = 0.126, so an
    // untinted green 40 over 20 under BlendAlpha gives 20 + 20 x 0.126 = 22.52, rounded to 23.
    const double a = param / 255.0 * opacity / 255.0;
    const double s = source / double(top) * tint / 255.0;
    const double d = target / double(top);
    double out = d;
    // BlendNone has no partial cover: opacity 127 keeps the target and 128 writes the tinted
    // source.
    if (mode == BlendNone) out = opacity >= 128 ? s : d;
    if (mode == BlendAlpha) out = s * a + d * (1 - a);
    if (mode == BlendAdd) out = std::min(1.0, d + s * a);
    if (mode == BlendSub) out = std::max(0.0, d - s * a);
    return static_cast<int>(std::lround(out * top));
}

struct ModeCase {
    const char* name;
    int32_t mode;
    bool keyed;
    bool tinted;
};

// Four modes, each with keyed or per-pixel opacity and with or without tint, make 16 rows. A new
// mode needs four more to keep the grid full.
const ModeCase kModeCases[] = {
    {"none_keyed", BlendNone, true, false},    {"none_keyed_tinted", BlendNone, true, true},
    {"none_alpha", BlendNone, false, false},   {"none_alpha_tinted", BlendNone, false, true},
    {"alpha_keyed", BlendAlpha, true, false},  {"alpha_keyed_tinted", BlendAlpha, true, true},
    {"alpha_alpha", BlendAlpha, false, false}, {"alpha_alpha_tinted", BlendAlpha, false, true},
    {"add_keyed", BlendAdd, true, false},      {"add_keyed_tinted", BlendAdd, true, true},
    {"add_alpha", BlendAdd, false, false},     {"add_alpha_tinted", BlendAdd, false, true},
    {"sub_keyed", BlendSub, true, false},      {"sub_keyed_tinted", BlendSub, true, true},
    {"sub_alpha", BlendSub, false, false},     {"sub_alpha_tinted", BlendSub, false, true},
};

class ModeTest : public RasterTest, public testing::WithParamInterface<ModeCase> {
protected:
    // The screen has to match the 8 x 8 scenes, since Draw copies 64 target pixels straight into
    // the buffer and pixel i of the image must land on pixel i of the screen.
    void SetUp() override { StartScreen(8, 8); }

    // Restores the whole starting point, pixels as well as state, so the same scene can be drawn
    // twice with comparable results. A failed ASSERT leaves only this helper, and the calling test
    // carries on.
    void Draw(const RandomScene& scene) {
        std::copy(scene.target.begin(), scene.target.end(), BackBufferTarget());
        SetBlendState(GetParam().mode, scene.param);
        SetTintColor(scene.tint.r, scene.tint.g, scene.tint.b);
        ASSERT_EQ(BlitImage(0, 0, scene.image, 1), 0);
    }
};

TEST_P(ModeTest, EveryChannelWithinOneLevelOfTheFloatFormula) {
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
        const RandomScene scene = MakeScene(random, GetParam().keyed, GetParam().tinted);
        Draw(scene);
        const std::vector<uint16_t> screen = Screen();
        for (int i = 0; i < 64; ++i) {
            const uint16_t s = scene.source[i];
            const uint16_t d = scene.target[i];
            // One level reader serves both source and target, and top is that channel's highest
            // level: 31 for red and blue, 63 for green.
            const auto expect = [&](uint32_t (*level)(uint16_t), int32_t tint, int top) {
                return FloatFormula(GetParam().mode, scene.param, scene.alpha[i], tint, level(s),
                                    level(d), top);
            };
            SCOPED_TRACE("round " + std::to_string(round) + ", pixel " + std::to_string(i) +
                         ", param " + std::to_string(scene.param) + ", alpha " +
                         std::to_string(scene.alpha[i]));
            // One level of tolerance leaves room for integer rounding that differs from the
            // formula's.
            EXPECT_NEAR(Red565(screen[i]), expect(Red565, scene.tint.r, 31), 1);
            EXPECT_NEAR(Green565(screen[i]), expect(Green565, scene.tint.g, 63), 1);
            EXPECT_NEAR(Blue565(screen[i]), expect(Blue565, scene.tint.b, 31), 1);
        }
    }
}

// Unlike the float comparison this one allows no difference: both loops must give identical
// pixels.
TEST_P(ModeTest, FastLoopMatchesTheReferenceLoop) {
    std::mt19937 random(11);
    for (int round = 0; round < 60; ++round) {
        const RandomScene scene = MakeScene(random, GetParam().keyed, GetParam().tinted);
        Draw(scene);
        const std::vector<uint16_t> fast = Screen();
        UseReferenceBlending(true);
        Draw(scene);
        // The switch outlasts the draw. Left on, the next round would compare the reference loop
        // with itself.
        UseReferenceBlending(false);
        SCOPED_TRACE("round " + std::to_string(round) + ", param " + std::to_string(scene.param));
        EXPECT_TRUE(ScreenIs(fast));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeTest, testing::ValuesIn(kModeCases), CaseName());

// Draws a white pixel over mid grey under the given state and returns what lands.
uint16_t DrawWhiteOverGrey(int32_t mode, int32_t param, Tint tint) {
    // Callers draw several times within one test; releasing first means only the newest image is
    // live.
    ReleaseAllImages();
    const int32_t image = MakeImage(1, 1, {0xFFFFFF});
    FillScreen(Levels(16, 32, 16));
    SetBlendState(mode, param);
    SetTintColor(tint.r, tint.g, tint.b);
    BlitImage(0, 0, image, 1);
    return Screen()[0];
}

struct ClampCase {
    const char* name;
    int32_t mode;
};

class ParamClampTest : public RasterTest, public testing::WithParamInterface<ClampCase> {};

// 300 must match 255, and -5 must leave the grey untouched, as strength 0 would. BlendNone has no
// row because it does not use the parameter.
TEST_P(ParamClampTest, AboveFullDrawsAsFullAndBelowZeroIsInvisible) {
    const int32_t mode = GetParam().mode;
    EXPECT_EQ(DrawWhiteOverGrey(mode, 300, kWhite), DrawWhiteOverGrey(mode, 255, kWhite));
    EXPECT_EQ(DrawWhiteOverGrey(mode, -5, kWhite), Levels(16, 32, 16));
}

INSTANTIATE_TEST_SUITE_P(Modes, ParamClampTest,
                         testing::Values(ClampCase{"alpha", BlendAlpha}, ClampCase{"add", BlendAdd},
                                         ClampCase{"sub", BlendSub}),
                         CaseName());

TEST_F(RasterTest, TintValuesAreClampedPerChannel) {
    EXPECT_EQ(DrawWhiteOverGrey(BlendNone, 0, {300, -5, 128}),
              DrawWhiteOverGrey(BlendNone, 0, {255, 0, 128}));
    // Fixes the actual colour as well, since the comparison above would also pass if both draws
    // were wrong in the same way. Blue is 31 x 128/255 = 15.56, so 16.
    EXPECT_EQ(DrawWhiteOverGrey(BlendNone, 0, {300, -5, 128}), Levels(31, 0, 16));
}

// A tint of zero still writes the pixel: the result is black, not the grey that a skipped pixel
// would leave.
TEST_F(RasterTest, BlackTintDrawsBlack) {
    EXPECT_EQ(DrawWhiteOverGrey(BlendNone, 0, {0, 0, 0}), Levels(0, 0, 0));
}

TEST_F(RasterTest, UnknownBlendModeDrawsAsNone) {
    EXPECT_EQ(DrawWhiteOverGrey(7, 10, kWhite), Levels(31, 63, 31));
}

// Mode, tint and filter are first moved away from their defaults, otherwise a reset that did
// nothing would pass.
TEST_F(RasterTest, ResetDrawingStateRestoresNoBlendAndNoTint) {
    SetBlendState(BlendAlpha, 10);
    SetTintColor(0, 0, 0);
    SetFilterMode(1);
    ResetDrawingState();
    const DrawState& state = CurrentDrawState();
    EXPECT_EQ(state.blendMode, BlendNone);
    EXPECT_EQ(state.tintRed + state.tintGreen + state.tintBlue, 3 * 255);
    EXPECT_EQ(state.filterMode, 0);
}

}  // namespace
}  // namespace raster_test
