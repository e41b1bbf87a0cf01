// Blend, tint and filter settings: set by the game, held until changed, read by every draw.
#include "kit/draw_state.h"

#include <algorithm>

#include "kit/back_buffer.h"
#include "kit/kit.h"

namespace {
DrawState state;

int32_t ClampChannel(int32_t value) { return std::clamp(value, 0, 255); }

bool KnownBlendMode(int32_t mode) { return mode >= BlendNone && mode <= BlendSub; }
}  // namespace

const DrawState& CurrentDrawState() { return state; }

int32_t SetBlendState(int32_t mode, int32_t param) {
    state.blendMode = KnownBlendMode(mode) ? mode : BlendNone;
    state.blendParam = ClampChannel(param);
    return 0;
}

int32_t SetTintColor(int32_t r, int32_t g, int32_t b) {
    state.tintRed = ClampChannel(r);
    state.tintGreen = ClampChannel(g);
    state.tintBlue = ClampChannel(b);
    return 0;
}

// Any mode other than 1 samples the nearest texel.
int32_t SetFilterMode(int32_t mode) {
    state.filterMode = mode == 1 ? 1 : 0;
    return 0;
}

void ResetDrawingState() { state = DrawState{}; }
