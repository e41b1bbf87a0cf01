// Blending rows of source pixels into the back buffer: the arithmetic of the blend modes, one
// fast inner loop per mode and tint chosen once per draw, and a slow reference loop to check
// the fast ones by. Every draw (images, stretched images, boxes) ends in a RowBlender.
#pragma once

#include <cstdint>

#include "kit/draw_state.h"

constexpr uint32_t Red565(uint16_t c) { return c >> 11; }
constexpr uint32_t Green565(uint16_t c) { return (c >> 5) & 63; }
constexpr uint32_t Blue565(uint16_t c) { return c & 31; }
constexpr uint16_t Pack565(uint32_t r, uint32_t g, uint32_t b) {
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

// round(x / 255), exact for 0 <= x <= 65535.
constexpr uint32_t DivideBy255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// 8-bit channels to RGB565, each rounded to the nearest 5- or 6-bit level.
constexpr uint16_t Rgb888To565(uint32_t r, uint32_t g, uint32_t b) {
    return Pack565(DivideBy255(r * 31), DivideBy255(g * 63), DivideBy255(b * 31));
}

// Under BlendNone nothing is mixed: a source pixel is written when it is at least half
// opaque and left out otherwise (keyed pixels have opacity 0, so they are always left out).
constexpr uint8_t kNoneCoverage = 128;

struct RowBlender;
using RowBlendFunction = void (*)(const RowBlender& blender, uint16_t* target,
                                  const uint16_t* colour, const uint8_t* opacity, int count);

// The drawing state of one draw, with what its inner loop needs worked out once.
struct RowBlender {
    RowBlendFunction function = nullptr;
    DrawState state;
    uint32_t weight[3] = {};  // source weight per channel at full opacity: tint x param / 255
    uint32_t keep = 0;        // target weight at full opacity: 255 - param
    uint16_t tinted[3][64] = {};  // BlendNone with a tint: each channel level tinted, in place

    // count source pixels (RGB565 colours, opacities 0..255) onto target, left to right.
    void Blend(uint16_t* target, const uint16_t* colour, const uint8_t* opacity,
               int count) const {
        function(*this, target, colour, opacity, count);
    }
};

// binaryOpacity: every source opacity is 0 or 255 (keyed images, boxes), so the weights hold
// for the whole draw.
RowBlender ChooseRowBlender(const DrawState& state, bool binaryOpacity);

// The slow loop: one pixel at a time, the mode decided per pixel, every rule spelled out.
void ReferenceBlendRow(const RowBlender& blender, uint16_t* target, const uint16_t* colour,
                       const uint8_t* opacity, int count);

// One colour, fully opaque, over whole rows (boxes). Every blend works channel by channel, so
// what a target pixel becomes depends only on its own three levels: a table per channel is
// worked out once per box with the row loop itself, and each pixel is then three look-ups.
struct BoxBlender {
    RowBlender row;
    uint16_t colour = 0;
    bool perPixel = false;  // the reference loop is on: blend each pixel through it
    uint16_t result[3][64] = {};  // what each red, green, blue level becomes, in place

    void Fill(uint16_t* target, int count) const;
};

BoxBlender ChooseBoxBlender(const DrawState& state, uint16_t colour);

// For tests: while on, every draw blends through ReferenceBlendRow, and bilinear stretching
// of keyed images takes the general four-texel path.
void UseReferenceBlending(bool on);
bool ReferenceBlendingOn();
