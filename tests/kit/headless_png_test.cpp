// Saving a presented picture: RGB565 widened to 8 bits a channel by bit replication, read back
// with libpng.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <string>
#include <vector>

#include "kit/headless/headless.h"
#include "tests/kit/sound_files.h"
#include "tests/support/case_name.h"

namespace {

// Saves a small RGB565 picture as a PNG, reads it back through libpng as 8-bit RGB and compares
// bytes, so both the widening of the channels and the place of the pixel are checked. A second
// test covers the calls that must fail without a usable path or picture.
struct WidenCase {
    const char* name;
    uint16_t pixel;
    std::array<uint8_t, 3> rgb;
};

class HeadlessPng : public testing::TestWithParam<WidenCase> {};

// Returns an empty vector on failure and leaves width and height alone, so callers check the size
// first. The format must be set between the two libpng calls: it selects the conversion, and
// PNG_IMAGE_SIZE depends on it.
std::vector<uint8_t> ReadBackRgb(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return rgb;
}

TEST_P(HeadlessPng, ChannelsAreWidenedByBitReplication) {
    ScratchDirectory scratch;
    ASSERT_TRUE(scratch.Made());
    // a 3 x 2 picture: the pixel under test at (1, 1), black around it
    std::vector<uint16_t> pixels(6, 0);
    // Index 1 * 3 + 1 = 4, which becomes bytes 12 to 14 of the RGB data.
    pixels[4] = GetParam().pixel;
    ASSERT_TRUE(SavePictureAsPng("shot.png", pixels.data(), 3, 2));
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb = ReadBackRgb("shot.png", width, height);
    ASSERT_EQ(rgb.size(), 18u);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(rgb[12], GetParam().rgb[0]);
    EXPECT_EQ(rgb[13], GetParam().rgb[1]);
    EXPECT_EQ(rgb[14], GetParam().rgb[2]);
    for (int i : {0, 1, 2, 9, 10, 11, 15, 16, 17}) EXPECT_EQ(rgb[i], 0) << "byte " << i;
}

// Replication refills the low bits from the top ones: five bits v give v << 3 | v >> 2, six bits
// give v << 2 | v >> 4. In 0x8410 red is 16, so 128 | 4 = 132, and green is 32, so 128 | 2 = 130.
// Full channels thus reach 255, where a plain shift would stop at 248 or 252.
INSTANTIATE_TEST_SUITE_P(Pixels, HeadlessPng,
                         testing::Values(WidenCase{"White", 0xFFFF, {255, 255, 255}},
                                         WidenCase{"Red", 0xF800, {255, 0, 0}},
                                         WidenCase{"Green", 0x07E0, {0, 255, 0}},
                                         WidenCase{"Blue", 0x001F, {0, 0, 255}},
                                         WidenCase{"LowestBits", 0x0821, {8, 4, 8}},
                                         WidenCase{"Middle", 0x8410, {132, 130, 132}}),
                         CaseName());

TEST(HeadlessPngFailure, UnwritablePathOrEmptyPictureFails) {
    std::vector<uint16_t> pixels(4, 0);
    EXPECT_FALSE(SavePictureAsPng("/nonexistent-directory/shot.png", pixels.data(), 2, 2));
    // The path is not what fails in these two calls: null pixels and a zero width are refused in
    // themselves.
    EXPECT_FALSE(SavePictureAsPng("/tmp/unused.png", nullptr, 2, 2));
    EXPECT_FALSE(SavePictureAsPng("/tmp/unused.png", pixels.data(), 0, 2));
}

}  // namespace
