// Scaled image draws: the whole-image placement with trunc, clipping to the box and screen,
// nearest and bilinear sampling, and how keyed texels take part in bilinear sampling.
#include <climits>
#include <random>

#include "tests/kit/raster_fixture.h"
#include "tests/support/case_name.h"

namespace raster_test {
namespace {

constexpr uint16_t kNone = 0xFFFF;  // in an expected row: the pixel stays black

// One image row of red levels, a source span of it, drawn into a box on a one-row screen.
struct RowCase {
    const char* name;
    std::vector<uint32_t> imageRed;  // 5-bit red level of each texel
    int srcX, width;                 // the source area's columns
    int boxX1, boxX2;
    int filter;
    std::vector<uint16_t> expectedRed;  // one per screen pixel; kNone where nothing lands
};

// Texel centres sit at k + 1/2 and pixel p's centre maps to (p + 1/2 - left) x W / span, where
// the whole image spans [left, right) with left = x1 - trunc(f x srcX) and
// right = x1 + trunc(f x (W - srcX)), f = (x2 - x1) / width.
const RowCase kRowCases[] = {
    // f = 2: the image spans [-2, 6); u = 1.25, 1.75, 2.25, 2.75.
    {"area_inside_nearest", {0, 8, 16, 24}, 1, 2, 0, 4, 0, {8, 8, 16, 16}},
    // Bilinear mixes in the texels beside the area: 0.25 A + 0.75 B = 6, ..., 0.75 C + 0.25 D.
    {"area_inside_bilinear", {0, 8, 16, 24}, 1, 2, 0, 4, 1, {6, 10, 14, 18}},
    // f = 2 over the whole image: beyond its edge the edge texel repeats.
    {"image_edges_bilinear", {0, 16}, 0, 2, 0, 4, 1, {0, 4, 12, 16}},
    // f = 1.5: left = -1, right = trunc(6) = 6, span 7; u = 15/14, 25/14, 35/14.
    {"trunc_placement_nearest", {2, 6, 10, 14, 18}, 1, 2, 0, 3, 0, {6, 6, 10}},
    // srcX = -1: left = 0 - trunc(-1.5) = 1, so pixel 0 stays empty; span 8.
    {"negative_source_nearest", {2, 6, 10, 14, 18}, -1, 2, 0, 3, 0, {kNone, 2, 2}},
    // Shrinking by 2 samples every other texel centre: u = 1, 3.
    {"shrink_nearest", {2, 6, 10, 14}, 0, 4, 0, 2, 0, {6, 14, kNone}},
    // A box reaching past the screen is clipped to it: f = 4, u = 0.625, 0.875, 1.125.
    {"box_past_screen", {4, 20}, 0, 2, -2, 6, 0, {4, 4, 20}},
};

class StretchRowTest : public RasterTest, public testing::WithParamInterface<RowCase> {
protected:
    void SetUp() override { StartScreen(static_cast<int>(GetParam().expectedRed.size()), 1); }
};

TEST_P(StretchRowTest, SamplesTheWholeImagePlacement) {
    const RowCase& c = GetParam();
    std::vector<uint32_t> rgb;
    for (uint32_t red : c.imageRed) rgb.push_back(FromLevels(red, 0, 0));
    const int32_t image = MakeImage(static_cast<int>(rgb.size()), 1, rgb);
    SetFilterMode(c.filter);
    ASSERT_EQ(BlitImageRectStretched(c.boxX1, 0, c.boxX2, 1, c.srcX, 0, c.width, 1, image, 1), 0);
    std::vector<uint16_t> expected;
    for (uint16_t red : c.expectedRed) expected.push_back(red == kNone ? 0 : Levels(red, 0, 0));
    EXPECT_TRUE(ScreenIs(expected));
}

INSTANTIATE_TEST_SUITE_P(Rows, StretchRowTest, testing::ValuesIn(kRowCases), CaseName());

std::vector<uint32_t> Gradient4x4() {
    std::vector<uint32_t> rgb;
    for (uint32_t y = 0; y < 4; ++y) {
        for (uint32_t x = 0; x < 4; ++x)
            rgb.push_back(FromLevels(3 + 7 * x, 5 + 14 * y, 2 * x + y));
    }
    return rgb;
}

class StretchFilterTest : public RasterTest, public testing::WithParamInterface<int> {};

TEST_P(StretchFilterTest, ABoxTheSizeOfTheAreaDrawsLikeTheUnscaledDraw) {
    const int32_t image = MakeImage(4, 4, Gradient4x4());
    SetFilterMode(GetParam());
    BlitImageRect(1, 0, 1, 1, 3, 3, image, 1, 0);
    const std::vector<uint16_t> unscaled = Screen();
    ClearBackBuffer();
    ASSERT_EQ(BlitImageRectStretched(1, 0, 4, 3, 1, 1, 3, 3, image, 1), 0);
    EXPECT_TRUE(ScreenIs(unscaled));
}

TEST_P(StretchFilterTest, AnEmptyBoxOrAreaDrawsNothing) {
    const int32_t image = MakeImage(4, 4, Gradient4x4());
    SetFilterMode(GetParam());
    EXPECT_EQ(BlitImageRectStretched(2, 0, 2, 4, 0, 0, 4, 4, image, 1), 0);
    EXPECT_EQ(BlitImageRectStretched(3, 3, 1, 1, 0, 0, 4, 4, image, 1), 0);
    EXPECT_EQ(BlitImageRectStretched(0, 0, 4, 4, 0, 0, 0, 4, image, 1), 0);
    EXPECT_EQ(BlitImageRectStretched(0, 0, 4, 4, 0, 0, 4, -1, image, 1), 0);
    EXPECT_TRUE(ScreenIs(std::vector<uint16_t>(16, 0)));
}

TEST_P(StretchFilterTest, FarOutCoordinatesDrawNothing) {
    const int32_t image = MakeImage(4, 4, Gradient4x4());
    SetFilterMode(GetParam());
    EXPECT_EQ(
        BlitImageRectStretched(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0, 0, 1, 1, image, 1),
        0);
    EXPECT_EQ(BlitImageRectStretched(0, 0, 4, 4, INT32_MIN, INT32_MAX, 2, 2, image, 1), 0);
    EXPECT_EQ(BlitImageRectStretched(-1, -1, 5, 5, 0, 0, INT32_MAX, INT32_MAX, image, 1), 0);
    EXPECT_TRUE(ScreenIs(std::vector<uint16_t>(16, 0)));
}

INSTANTIATE_TEST_SUITE_P(Filters, StretchFilterTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "nearest" : "bilinear");
                         });

TEST_F(RasterTest, NearestDoublingRepeatsEachTexelTwiceEachWay) {
    // 0x00FE00 is not the key but lands on full green all the same
    const int32_t image = MakeImage(2, 2, {0xFF0000, 0x00FE00, 0x0000FF, 0xFFFFFF});
    ASSERT_EQ(BlitImageRectStretched(0, 0, 4, 4, 0, 0, 2, 2, image, 1), 0);
    const uint16_t a = Levels(31, 0, 0), b = Levels(0, 63, 0), c = Levels(0, 0, 31),
                   d = Levels(31, 63, 31);
    EXPECT_TRUE(ScreenIs({a, a, b, b, a, a, b, b, c, c, d, d, c, c, d, d}));
}

// Bilinear sampling weighs each texel's colour by its opacity, so a keyed texel lends no
// colour; the opacity itself is mixed: 0, 1/4, 3/4, 1 of red across the row here.
class KeyedBilinearTest : public RasterTest {
protected:
    void SetUp() override { StartScreen(4, 1); }
    void DrawKeyAndRed(int32_t mode) {
        const int32_t image = MakeImage(2, 1, {kKey, FromLevels(31, 0, 0)});
        FillScreen(Levels(8, 16, 8));
        SetFilterMode(1);
        SetBlendState(mode, 255);
        ASSERT_EQ(BlitImageRectStretched(0, 0, 4, 1, 0, 0, 2, 1, image, 1), 0);
    }
};

TEST_F(KeyedBilinearTest, NoBlendDrawsThePixelsAtLeastHalfCovered) {
    DrawKeyAndRed(BlendNone);
    const uint16_t grey = Levels(8, 16, 8), red = Levels(31, 0, 0);
    EXPECT_TRUE(ScreenIs({grey, grey, red, red}));
}

TEST_F(KeyedBilinearTest, AlphaBlendFadesTheEdgeWithNoKeyColourInIt) {
    DrawKeyAndRed(BlendAlpha);
    // opacity 64: red 31 x 64/255 + 8 x 191/255 = 13.8, green 16 x 191/255 = 12.0, blue 6.0;
    // opacity 191: 25.2, 4.0, 2.0
    EXPECT_TRUE(
        ScreenIs({Levels(8, 16, 8), Levels(14, 12, 6), Levels(25, 4, 2), Levels(31, 0, 0)}));
}

struct BoxCase {
    const char* name;
    int x1, y1, x2, y2, srcX, srcY, width, height;
};

class KeyedStretchTest : public RasterTest, public testing::WithParamInterface<BoxCase> {
protected:
    void SetUp() override { StartScreen(24, 20); }
};

// Keyed images take a two-pass path of their own when stretched bilinearly; it must give the
// general four-texel mix: the same opacities, colours within one level (rounding).
TEST_P(KeyedStretchTest, MatchesTheGeneralBilinearPath) {
    std::mt19937 random(3);
    std::vector<uint32_t> rgb(13 * 9);
    for (uint32_t& c : rgb) c = random() % 3 == 0 ? kKey : (random() & 0xFFFFFF) | 0x010101;
    const int32_t image = MakeImage(13, 9, rgb);
    std::vector<uint16_t> start(24 * 20);
    for (uint16_t& pixel : start) pixel = static_cast<uint16_t>(random());
    const BoxCase& c = GetParam();
    SetFilterMode(1);
    SetBlendState(BlendAlpha, 255);
    std::vector<uint16_t> results[2];
    for (bool general : {false, true}) {
        std::copy(start.begin(), start.end(), BackBufferTarget());
        UseReferenceBlending(general);
        ASSERT_EQ(BlitImageRectStretched(c.x1, c.y1, c.x2, c.y2, c.srcX, c.srcY, c.width, c.height,
                                         image, 1),
                  0);
        results[general] = Screen();
    }
    UseReferenceBlending(false);
    for (size_t i = 0; i < start.size(); ++i) {
        SCOPED_TRACE("pixel " + std::to_string(i % 24) + "," + std::to_string(i / 24));
        EXPECT_NEAR(Red565(results[0][i]), Red565(results[1][i]), 1);
        EXPECT_NEAR(Green565(results[0][i]), Green565(results[1][i]), 1);
        EXPECT_NEAR(Blue565(results[0][i]), Blue565(results[1][i]), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, KeyedStretchTest,
                         testing::Values(BoxCase{"grow_whole", 0, 0, 23, 17, 0, 0, 13, 9},
                                         BoxCase{"grow_area", 2, 1, 21, 19, 3, 2, 6, 5},
                                         BoxCase{"shrink", 1, 1, 8, 6, 0, 0, 13, 9},
                                         BoxCase{"stretch_one_way", 0, 3, 22, 7, 1, 1, 9, 7},
                                         BoxCase{"past_the_screen", -7, -5, 30, 26, 0, 0, 13, 9}),
                         CaseName());

}  // namespace
}  // namespace raster_test
