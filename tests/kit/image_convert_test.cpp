// Conversion of RGBA pixels into the drawn form, on rows long enough for the eight-pixel steps
// and a rest, against each pixel worked out alone.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "kit/image_table.h"
#include "kit/raster_span.h"

namespace {

struct ConvertCase {
    const char* name;
    bool keySet;
    bool withKeyPixels;
    bool binaryAlpha;
};

const ConvertCase kConvertCases[] = {
    {"no_key", false, true, true},
    {"key_but_no_key_pixels", true, false, true},
    {"key_pixels_binary_alpha", true, true, true},
    {"key_pixels_any_alpha", true, true, false},
};

class ConvertTest : public testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertTest, EveryPixelAsWorkedOutAlone) {
    const ConvertCase& c = GetParam();
    constexpr int kPictureWidth = 23, kPictureHeight = 3, kX = 2, kY = 1, kWidth = 19, kHeight = 2;
    std::mt19937 random(3);
    std::vector<uint8_t> rgba;
    for (int i = 0; i < kPictureWidth * kPictureHeight; ++i) {
        const uint32_t rgb = c.withKeyPixels && random() % 4 == 0 ? 0x00FF00 : random() & 0xFFFFFF;
        const uint8_t alpha =
            c.binaryAlpha ? (random() % 3 == 0 ? 0 : 255) : static_cast<uint8_t>(random());
        rgba.insert(rgba.end(), {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                 static_cast<uint8_t>(rgb), alpha});
    }
    const ColourKey key{c.keySet, 0, 255, 0};
    const KitImage image =
        ConvertPixels(rgba.data(), kPictureWidth * 4, kX, kY, kWidth, kHeight, key);
    bool anyKeyed = false, binary = true;
    for (int row = 0; row < kHeight; ++row) {
        for (int column = 0; column < kWidth; ++column) {
            const uint8_t* p = &rgba[((kY + row) * kPictureWidth + kX + column) * 4];
            const size_t i = static_cast<size_t>(row) * kWidth + column;
            const bool keyed = c.keySet && p[0] == 0 && p[1] == 255 && p[2] == 0;
            anyKeyed |= keyed;
            binary &= p[3] == 0 || p[3] == 255;
            SCOPED_TRACE("pixel " + std::to_string(column) + "," + std::to_string(row));
            EXPECT_EQ(image.colour[i], Rgb888To565(p[0], p[1], p[2]));
            EXPECT_EQ(image.Opacity(false)[i], p[3]);
            EXPECT_EQ(image.Opacity(true)[i], keyed ? 0 : p[3]);
        }
    }
    EXPECT_EQ(image.keyedOpacity.empty(), !anyKeyed);  // one plane serves when nothing is keyed
    EXPECT_EQ(image.BinaryOpacity(false), binary);
    EXPECT_EQ(image.BinaryOpacity(true), binary);
    EXPECT_EQ(image.Runs(false) != nullptr, binary);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ConvertTest, testing::ValuesIn(kConvertCases),
                         [](const testing::TestParamInfo<ConvertCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
