// Conversion of RGBA and RGB pixels into the drawn form, on rows long enough for the eight-pixel
// steps and a rest, against each pixel worked out alone.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "kit/image_table.h"
#include "kit/raster_span.h"
#include "tests/support/case_name.h"

namespace {

// Fills a picture with pseudo-random pixels, converts a window of it with ConvertPixels and
// recomputes each pixel of that window by the plain rule. The cases vary the channel count, the
// key and the kind of alpha, since these decide which opacity planes and runs the image holds.
// Those properties of the whole image are compared after the loop, from two flags gathered inside
// it.
struct ConvertCase {
    const char* name;
    int channels;  // 4: RGBA, 3: RGB (opaque)
    bool keySet;
    bool withKeyPixels;
    bool binaryAlpha;
};

const ConvertCase kConvertCases[] = {
    {"no_key", 4, false, true, true},
    {"key_but_no_key_pixels", 4, true, false, true},
    {"key_pixels_binary_alpha", 4, true, true, true},
    {"key_pixels_any_alpha", 4, true, true, false},
    {"rgb_no_key", 3, false, true, true},
    {"rgb_key_pixels", 3, true, true, true},
};

class ConvertTest : public testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertTest, EveryPixelAsWorkedOutAlone) {
    const ConvertCase& c = GetParam();
    // A width of 19 gives two eight-pixel steps and a rest of 3. The window starts at (2, 1) and
    // stops short of the right edge, so a wrong offset or stride reads other pixels.
    constexpr int kPictureWidth = 23, kPictureHeight = 3, kX = 2, kY = 1, kWidth = 19, kHeight = 2;
    // The fixed seed gives the same picture on each run, so a failure can be repeated.
    std::mt19937 random(3);
    std::vector<uint8_t> pixels;
    for (int i = 0; i < kPictureWidth * kPictureHeight; ++i) {
        const uint32_t rgb = c.withKeyPixels && random() % 4 == 0 ? 0x00FF00 : random() & 0xFFFFFF;
        const uint8_t alpha =
            c.binaryAlpha ? (random() % 3 == 0 ? 0 : 255) : static_cast<uint8_t>(random());
        pixels.insert(pixels.end(), {static_cast<uint8_t>(rgb >> 16),
                                     static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)});
        if (c.channels == 4) pixels.push_back(alpha);
    }
    const ColourKey key{c.keySet, 0, 255, 0};
    const KitImage image = ConvertPixels(pixels.data(), c.channels, kPictureWidth * c.channels, kX,
                                         kY, kWidth, kHeight, key);
    bool anyKeyed = false, binary = true;
    for (int row = 0; row < kHeight; ++row) {
        for (int column = 0; column < kWidth; ++column) {
            // For RGBA, row 1 and column 0 give ((1 + 1) * 23 + 2) * 4 = byte 192.
            const uint8_t* p = &pixels[((kY + row) * kPictureWidth + kX + column) * c.channels];
            const uint8_t alpha = c.channels == 4 ? p[3] : 255;
            const size_t i = static_cast<size_t>(row) * kWidth + column;
            // The key is matched on the full 8-bit channels; different colours can share one
            // RGB565 value.
            const bool keyed = c.keySet && p[0] == 0 && p[1] == 255 && p[2] == 0;
            anyKeyed |= keyed;
            binary &= alpha == 0 || alpha == 255;
            SCOPED_TRACE("pixel " + std::to_string(column) + "," + std::to_string(row));
            EXPECT_EQ(image.colour[i], Rgb888To565(p[0], p[1], p[2]));
            EXPECT_EQ(image.Opacity(false)[i], alpha);
            EXPECT_EQ(image.Opacity(true)[i], keyed ? 0 : alpha);
        }
    }
    EXPECT_EQ(image.keyedOpacity.empty(), !anyKeyed);  // one plane serves when nothing is keyed
    // Keying just turns opacities into 0, so it cannot make a binary plane non-binary, and one
    // flag serves both.
    EXPECT_EQ(image.BinaryOpacity(false), binary);
    EXPECT_EQ(image.BinaryOpacity(true), binary);
    EXPECT_EQ(image.Runs(false) != nullptr, binary);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ConvertTest, testing::ValuesIn(kConvertCases), CaseName());

}  // namespace
