// Blending rows of source pixels into the back buffer: the arithmetic of the blend modes, one
// fast inner loop per mode and tint chosen once per draw, and a slow reference loop to check
// the fast ones by. Every draw (images, stretched images, boxes) ends in a RowBlender.
#pragma once

#include <cstdint>

#include "kit/blend_lanes.h"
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
using OpaqueBlendFunction = void (*)(const RowBlender& blender, uint16_t* target,
                                     const uint16_t* colour, int count);

// The drawing state of one draw, with what its inner loop needs worked out once.
struct RowBlender {
    RowBlendFunction function = nullptr;
    OpaqueBlendFunction opaque = nullptr;  // none while the reference loop is on
    bool plainCopy = false;                // `opaque` copies the pixels as they are
    DrawState state;
    LaneBlend lanes;  // the mixing modes' param and tint
    // BlendNone with a tint: each channel level tinted, in place. Filled only for such draws
    // (left unset otherwise: clearing it would cost small draws more than they draw).
    uint16_t tinted[3][64];

    // count source pixels (RGB565 colours, opacities 0..255) onto target, left to right.
    void Blend(uint16_t* target, const uint16_t* colour, const uint8_t* opacity, int count) const {
        function(*this, target, colour, opacity, count);
    }
    // The same for a run of fully opaque pixels; only when `opaque` is set.
    void BlendOpaque(uint16_t* target, const uint16_t* colour, int count) const {
        opaque(*this, target, colour, count);
    }
};

RowBlender ChooseRowBlender(const DrawState& state);

// The slow loop: one pixel at a time, the mode decided per pixel, every rule spelled out.
void ReferenceBlendRow(const RowBlender& blender, uint16_t* target, const uint16_t* colour,
                       const uint8_t* opacity, int count);

// One colour, fully opaque, over whole rows (boxes): filled with the colour under BlendNone,
// blended as runs of opaque pixels of that colour otherwise.
struct BoxBlender {
    static constexpr int kChunk = 64;
    RowBlender row;
    uint16_t colour = 0;
    bool perPixel = false;            // the reference loop is on: blend each pixel through it
    uint16_t colourRun[kChunk] = {};  // kChunk pixels of the box's colour

    void Fill(uint16_t* target, int count) const;
};

BoxBlender ChooseBoxBlender(const DrawState& state, uint16_t colour);

// For tests: while on, every draw blends through ReferenceBlendRow, and bilinear stretching
// of keyed images takes the general four-texel path.
void UseReferenceBlending(bool on);
bool ReferenceBlendingOn();
