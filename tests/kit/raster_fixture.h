// Shared pieces of the rasterizer and image tests: a tiny back buffer, images from colour
// lists, and golden comparisons that name the pixels that differ.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "kit/back_buffer.h"
#include "kit/images.h"
#include "kit/kit.h"
#include "kit/raster_span.h"

namespace raster_test {

constexpr uint32_t kKey = 0x00FF00;  // the game's colour key, pure green

// An RGB565 colour from 5-, 6- and 5-bit levels.
constexpr uint16_t Levels(uint32_t r, uint32_t g, uint32_t b) { return Pack565(r, g, b); }

// The 8-bit value that decodes back to a 5- or 6-bit level exactly.
constexpr uint32_t Expand(uint32_t level, uint32_t top) { return (level * 255 + top / 2) / top; }

// 0xRRGGBB of the colour whose RGB565 form has these levels.
constexpr uint32_t FromLevels(uint32_t r, uint32_t g, uint32_t b) {
    return Expand(r, 31) << 16 | Expand(g, 63) << 8 | Expand(b, 31);
}

inline std::vector<uint8_t> ToRgba(const std::vector<uint32_t>& rgb, uint8_t alpha = 255) {
    std::vector<uint8_t> rgba;
    for (uint32_t c : rgb) {
        rgba.insert(rgba.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                 static_cast<uint8_t>(c), alpha});
    }
    return rgba;
}

// An image from 0xRRGGBB colours, row after row, fully opaque, keyed with the current key.
inline int32_t MakeImage(int width, int height, const std::vector<uint32_t>& rgb) {
    return AddImageFromPixels(width, height, ToRgba(rgb).data());
}

inline std::vector<uint16_t> Screen() {
    const uint16_t* p = BackBufferPixels();
    return std::vector<uint16_t>(p, p + BackBufferWidth() * BackBufferHeight());
}

inline void FillScreen(uint16_t colour) {
    uint16_t* p = BackBufferTarget();
    for (int i = 0; i < BackBufferWidth() * BackBufferHeight(); ++i) p[i] = colour;
}

inline std::string Describe(uint16_t c) {
    std::ostringstream out;
    out << "(" << Red565(c) << "," << Green565(c) << "," << Blue565(c) << ")";
    return out.str();
}

// Passes when the screen equals expected; otherwise lists every differing pixel.
inline testing::AssertionResult ScreenIs(const std::vector<uint16_t>& expected) {
    const std::vector<uint16_t> actual = Screen();
    if (actual.size() != expected.size()) {
        return testing::AssertionFailure()
               << "screen has " << actual.size() << " pixels, expected " << expected.size();
    }
    std::ostringstream out;
    int differing = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] == expected[i]) continue;
        ++differing;
        out << "\n  pixel (" << i % BackBufferWidth() << "," << i / BackBufferWidth()
            << "): " << Describe(actual[i]) << ", expected " << Describe(expected[i]);
    }
    if (differing == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << differing << " pixels differ (levels r,g,b):" << out.str();
}

// A fresh width x height black screen, default drawing state, the game's key, no images.
class RasterTest : public testing::Test {
protected:
    void SetUp() override { StartScreen(4, 4); }
    void TearDown() override {
        UseReferenceBlending(false);
        ReleaseAllImages();
        ResetDrawingState();
    }
    static void StartScreen(int width, int height) {
        CreateBackBuffer(width, height);
        ResetDrawingState();
        SetColorKey(0, 255, 0);
    }
};

}  // namespace raster_test
