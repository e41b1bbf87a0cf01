// Unscaled image draws: the colour key, clipping at every screen edge, source areas, mirroring
// and handles that are not live.
#include <climits>

#include "tests/kit/raster_fixture.h"
#include "tests/support/case_name.h"

namespace raster_test {
namespace {

// A 4 x 4 image whose pixels all differ: red rises to the right, green downward.
std::vector<uint32_t> GradientPixels() {
    std::vector<uint32_t> rgb;
    for (uint32_t y = 0; y < 4; ++y) {
        // Red levels run 4, 12, 20, 28 and green levels 4, 20, 36, 52, all within 5 and 6 bits.
        // The constant blue of 9 keeps each pixel distinct from the black screen.
        for (uint32_t x = 0; x < 4; ++x) rgb.push_back(FromLevels(4 + 8 * x, 4 + 16 * y, 9));
    }
    return rgb;
}

// Must use the same formula as GradientPixels, or the expected pictures no longer describe the
// image. Coordinates have to be 0 to 3, because the casts would turn a negative one into a huge
// level; ExpectedArea checks that first.
uint16_t GradientAt(int64_t x, int64_t y) {
    return Levels(static_cast<uint32_t>(4 + 8 * x), static_cast<uint32_t>(4 + 16 * y), 9);
}

// What a one-to-one draw of the gradient's area (srcX, srcY, w x h) at (x, y) leaves on a
// black width x height screen, worked out pixel by pixel.
std::vector<uint16_t> ExpectedArea(int width, int height, int x, int y, int srcX, int srcY, int w,
                                   int h, bool mirrored) {
    std::vector<uint16_t> screen(static_cast<size_t>(width * height), 0);
    for (int sy = 0; sy < height; ++sy) {
        for (int sx = 0; sx < width; ++sx) {
            const int k = sx - x;
            const int row = sy - y;
            // Zero and negative sizes need no special case: no k is both at least 0 and below such
            // a w, so the screen stays black.
            if (k < 0 || k >= w || row < 0 || row >= h) continue;
            // Mirroring flips within the requested area, not within the image. With srcX 1 and w
            // 2, the columns read are 2 and then 1.
            const int imageX = srcX + (mirrored ? w - 1 - k : k);
            const int imageY = srcY + row;
            // Area parts beyond the image leave a gap and do not shift the rest. Mirrored with
            // srcX 2 and w 4, the columns are 5, 4, 3, 2, so only the last two screen columns are
            // filled.
            if (imageX < 0 || imageX >= 4 || imageY < 0 || imageY >= 4) continue;
            screen[sy * width + sx] = GradientAt(imageX, imageY);
        }
    }
    return screen;
}

struct PlaceCase {
    const char* name;
    int x, y;
};

class BlitClipTest : public RasterTest, public testing::WithParamInterface<PlaceCase> {
protected:
    // Sides of 6 and 5 differ, so a mix-up of width and height shows, and both exceed the image's
    // 4, so it can also lie wholly inside.
    void SetUp() override { StartScreen(6, 5); }
};

TEST_P(BlitClipTest, DrawsOnlyWhatLiesOnTheScreen) {
    const int32_t image = MakeImage(4, 4, GradientPixels());
    // A draw that ends up entirely off the screen still counts as a success and returns 0.
    ASSERT_EQ(BlitImage(GetParam().x, GetParam().y, image, 1), 0);
    EXPECT_TRUE(ScreenIs(ExpectedArea(6, 5, GetParam().x, GetParam().y, 0, 0, 4, 4, false)));
}

// At x = -4 the image ends one column before the screen, and at y = 5 it starts one row below it.
// The far row tests large coordinates while sx - x, at most 2000000005, still fits a 32-bit int in
// ExpectedArea.
INSTANTIATE_TEST_SUITE_P(Edges, BlitClipTest,
                         testing::Values(PlaceCase{"inside", 1, 1}, PlaceCase{"left", -2, 1},
                                         PlaceCase{"right", 4, 0}, PlaceCase{"top", 1, -3},
                                         PlaceCase{"bottom", 2, 3}, PlaceCase{"top_left", -1, -1},
                                         PlaceCase{"bottom_right", 5, 4},
                                         PlaceCase{"past_left", -4, 0},
                                         PlaceCase{"past_bottom", 0, 5},
                                         PlaceCase{"far_away", -2000000000, 2000000000}),
                         CaseName());

struct AreaCase {
    const char* name;
    // Screen position, then the area's corner and size in image pixels. The corner may be negative
    // and the area may reach past the image.
    int x, y, srcX, srcY, w, h;
    bool mirrored;
};

class BlitAreaTest : public RasterTest, public testing::WithParamInterface<AreaCase> {
protected:
    void SetUp() override { StartScreen(6, 5); }
};

// Unscaled draws sample nothing, so bilinear filtering must not pull in the neighbours either.
TEST_P(BlitAreaTest, DrawsNothingOutsideTheAreaInEitherFilterMode) {
    const AreaCase& c = GetParam();
    const int32_t image = MakeImage(4, 4, GradientPixels());
    for (int32_t filter : {0, 1}) {
        SCOPED_TRACE(filter == 0 ? "nearest" : "bilinear");
        // Without this the second filter's draw would land on the first one's picture, and pixels
        // it failed to draw would go unnoticed.
        ClearBackBuffer();
        SetFilterMode(filter);
        ASSERT_EQ(BlitImageRect(c.x, c.y, c.srcX, c.srcY, c.w, c.h, image, 1, c.mirrored ? 1 : 0),
                  0);
        EXPECT_TRUE(ScreenIs(ExpectedArea(6, 5, c.x, c.y, c.srcX, c.srcY, c.w, c.h, c.mirrored)));
    }
}

// Clipping by the image must keep positions: an area from (-1, -1) drawn at (1, 1) puts image
// pixel (0, 0) at screen (2, 2). The mirrored rows repeat the clipping on the left and past the
// image, where the reading direction is reversed.
INSTANTIATE_TEST_SUITE_P(Areas, BlitAreaTest,
                         testing::Values(AreaCase{"inner_two_by_two", 0, 0, 1, 1, 2, 2, false},
                                         AreaCase{"one_column", 3, 1, 2, 0, 1, 4, false},
                                         AreaCase{"area_clipped_left", -1, 0, 1, 1, 3, 2, false},
                                         AreaCase{"area_clipped_bottom", 2, 4, 0, 0, 3, 3, false},
                                         AreaCase{"area_starts_before_image", 1, 1, -1, -1, 3, 3,
                                                  false},
                                         AreaCase{"area_ends_past_image", 0, 0, 2, 2, 5, 5, false},
                                         AreaCase{"empty_width", 0, 0, 0, 0, 0, 2, false},
                                         AreaCase{"negative_height", 0, 0, 0, 0, 2, -2, false},
                                         AreaCase{"mirrored_whole", 1, 0, 0, 0, 4, 4, true},
                                         AreaCase{"mirrored_part", 0, 1, 1, 0, 2, 3, true},
                                         AreaCase{"mirrored_clipped_left", -2, 0, 0, 1, 4, 2, true},
                                         AreaCase{"mirrored_past_image", 0, 0, 2, 0, 4, 2, true}),
                         CaseName());

// The last argument of BlitImage turns the key on or off. With 1 the grey shows through at the
// keyed pixel; with 0 the key colour itself is drawn.
TEST_F(RasterTest, KeyedPixelsAreLeftOutOnlyWhenTransparent) {
    const uint16_t red = Levels(31, 0, 0);
    const uint16_t grey = Levels(8, 16, 8);
    const uint16_t green = Levels(0, 63, 0);
    const int32_t image = MakeImage(2, 1, {kKey, 0xFF0000});
    FillScreen(grey);
    BlitImage(0, 0, image, 1);
    BlitImage(0, 1, image, 0);
    EXPECT_TRUE(ScreenIs({grey, red, grey, grey,   //
                          green, red, grey, grey,  //
                          grey, grey, grey, grey,  //
                          grey, grey, grey, grey}));
}

TEST_F(RasterTest, EachImageKeepsTheKeyInForceWhenItWasLoaded) {
    const int32_t greenKeyed = MakeImage(2, 1, {kKey, 0xFF0000});
    SetColorKey(255, 0, 0);
    const int32_t redKeyed = MakeImage(2, 1, {kKey, 0xFF0000});
    // The key is changed once more before drawing, so the key now in force differs from the one
    // redKeyed was loaded with. Its red pixel must still be left out and its green one drawn.
    SetColorKey(0, 255, 0);
    BlitImage(0, 0, greenKeyed, 1);
    BlitImage(0, 1, redKeyed, 1);
    const uint16_t red = Levels(31, 0, 0);
    const uint16_t green = Levels(0, 63, 0);
    EXPECT_TRUE(ScreenIs({0, red, 0, 0, green, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(RasterTest, KeyCoversEvenAFullyOpaqueAlphaAndAlphaZeroIsNotDrawn) {
    // Three RGBA pixels: opaque green, which is the key, then red with alpha 0, then opaque blue.
    // Turning the key off brings back the green, but the red stays hidden in both draws.
    const uint8_t rgba[] = {0, 255, 0, 255, 255, 0, 0, 0, 0, 0, 255, 255};
    const int32_t image = AddImageFromPixels(3, 1, rgba);
    BlitImage(0, 0, image, 1);
    BlitImage(0, 1, image, 0);
    const uint16_t blue = Levels(0, 0, 31);
    const uint16_t green = Levels(0, 63, 0);
    EXPECT_TRUE(ScreenIs({0, 0, blue, 0, green, 0, blue, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(RasterTest, DrawingBeforeTheBufferExistsDoesNothing) {
    // A 0 x 0 buffer stands for having none. The draws return 0 and not -1 here because the image
    // handle itself is valid.
    CreateBackBuffer(0, 0);
    const int32_t image = MakeImage(1, 1, {0xFFFFFF});
    EXPECT_EQ(BlitImage(0, 0, image, 1), 0);
    EXPECT_EQ(FillBox(0, 0, 4, 4, PackColor(255, 255, 255), 1), 0);
    EXPECT_EQ(ClearBackBuffer(), 0);
    EXPECT_EQ(BackBufferPixels(), nullptr);
}

TEST_F(RasterTest, ClearBackBufferMakesEveryPixelBlack) {
    // Starts from a colour other than black so that a clear that did nothing would fail.
    FillScreen(Levels(3, 3, 3));
    EXPECT_EQ(ClearBackBuffer(), 0);
    EXPECT_TRUE(ScreenIs(std::vector<uint16_t>(16, 0)));
}

// Every image operation given a handle that is not a live image draws nothing and gives -1.
struct HandleCase {
    const char* name;
    int32_t handle;
    bool pastLive;  // handle counts on from the last live one
};

class BadHandleTest : public RasterTest, public testing::WithParamInterface<HandleCase> {};

TEST_P(BadHandleTest, EveryDrawRefusesIt) {
    // One image is live on purpose, so a refusal cannot come merely from there being no images at
    // all.
    const int32_t live = MakeImage(1, 1, {0xFFFFFF});
    // Rows with pastLive are offsets, which keeps them independent of the numbers handed out: 1
    // means the handle right after the live one.
    const int32_t handle = GetParam().pastLive ? live + GetParam().handle : GetParam().handle;
    EXPECT_EQ(BlitImage(0, 0, handle, 1), -1);
    EXPECT_EQ(BlitImageRect(0, 0, 0, 0, 1, 1, handle, 1, 0), -1);
    EXPECT_EQ(BlitImageRectStretched(0, 0, 2, 2, 0, 0, 1, 1, handle, 1), -1);
    // The return code alone is not enough; the white image must not have reached the screen
    // either.
    EXPECT_TRUE(ScreenIs(std::vector<uint16_t>(16, 0)));
}

INSTANTIATE_TEST_SUITE_P(Handles, BadHandleTest,
                         testing::Values(HandleCase{"failed_load", -1, false},
                                         HandleCase{"zero", 0, false},
                                         HandleCase{"lowest", INT32_MIN, false},
                                         HandleCase{"next_unused", 1, true},
                                         HandleCase{"far_past", 100000, true}),
                         CaseName());

// Code that holds on to a handle after ReleaseAllImages must get -1 and not somebody else's
// picture, so the next image gets a different number. The old handle is tried while the new image
// is live, when a reused slot would show.
TEST_F(RasterTest, ReleasedHandlesStayDeadAndAreNotReused) {
    const int32_t first = MakeImage(1, 1, {0xFFFFFF});
    ReleaseAllImages();
    const int32_t second = MakeImage(1, 1, {0xFFFFFF});
    EXPECT_NE(first, second);
    EXPECT_EQ(BlitImage(0, 0, first, 1), -1);
    EXPECT_EQ(BlitImage(0, 0, -1, 1), -1);
    EXPECT_EQ(BlitImage(0, 0, second, 1), 0);
}

}  // namespace
}  // namespace raster_test
