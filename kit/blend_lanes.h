// The blend modes that mix (alpha, add, subtract) on sixteen pixels at a time. Each lane
// computes, to the last bit, what the one-pixel loops of raster_span.cpp compute.
#pragma once

#include <cstdint>

// What a mixing draw needs per pixel: the blend param and the tint, 0..255 each.
struct LaneBlend {
    int32_t mode = 0;  // BlendAlpha, BlendAdd or BlendSub
    uint32_t param = 0;
    uint32_t tint[3] = {};
};

// count pixels with their own opacities (0..255) onto target.
void BlendLanes(const LaneBlend& blend, uint16_t* target, const uint16_t* colour,
                const uint8_t* opacity, int count);
// count fully opaque pixels onto target.
void BlendOpaqueLanes(const LaneBlend& blend, uint16_t* target, const uint16_t* colour, int count);
