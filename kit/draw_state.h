// The kit's global drawing state (blend, tint, filter) as the draws read it.
#pragma once

#include <cstdint>

struct DrawState {
    int32_t blendMode = 0;   // a BlendMode; anything else set draws as BlendNone
    int32_t blendParam = 0;  // 0..255
    int32_t tintRed = 255;   // each 0..255
    int32_t tintGreen = 255;
    int32_t tintBlue = 255;
    int32_t filterMode = 0;  // 0 nearest, 1 bilinear
};

const DrawState& CurrentDrawState();
