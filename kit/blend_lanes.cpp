// Mixing blends on sixteen 16-bit lanes. Every intermediate value fits in 16 bits (the largest,
// param x opacity + 128 plus its own top byte, is 65407), so the lanes never widen. Written with
// the compiler's vector types: SSE2 carries them in two registers, and on processors with AVX2
// a second copy of each loop, chosen once at load time, carries them in one.
#include "kit/blend_lanes.h"

#include <algorithm>
#include <cstring>

#include "base/vector_dispatch.h"
#include "kit/kit.h"

namespace {

using Lanes = uint16_t __attribute__((vector_size(32)));
using ByteLanes = uint8_t __attribute__((vector_size(16)));
constexpr int kLaneCount = 16;

// Every helper is inlined into the exported loops, so each of their copies (SSE2, AVX2) gets
// the helpers built for its own instructions.
#define LANES_INLINE inline __attribute__((always_inline))

// round(x / 255) per lane, for x + 128 + ((x + 128) >> 8) below 65536.
LANES_INLINE Lanes DivideLanesBy255(Lanes x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

LANES_INLINE Lanes Select(Lanes mask, Lanes yes, Lanes no) { return (mask & yes) | (~mask & no); }

struct Weights {
    Lanes channel[3];  // the source's weight per channel: round(tint x A / 255)
    Lanes keep;        // the target's weight: 255 - A
};

// A = round(param x opacity / 255) of 255, per lane.
LANES_INLINE Weights WeightsOf(const LaneBlend& blend, Lanes opacity) {
    const Lanes a = DivideLanesBy255(opacity * static_cast<uint16_t>(blend.param));
    Weights w;
    for (int c = 0; c < 3; ++c)
        w.channel[c] = DivideLanesBy255(a * static_cast<uint16_t>(blend.tint[c]));
    w.keep = 255 - a;
    return w;
}

// Per channel, source level s and target level d with full intensity top:
//   alpha:    round((s x weight + d x keep) / 255)
//   add:      min(top, d + round(s x weight / 255))
//   subtract: max(0, d - round(s x weight / 255))
template <int32_t kMode>
LANES_INLINE Lanes MixChannel(Lanes s, Lanes d, Lanes weight, Lanes keep, uint16_t top) {
    if constexpr (kMode == BlendAlpha) {
        return DivideLanesBy255(s * weight + d * keep);
    } else {
        const Lanes amount = DivideLanesBy255(s * weight);
        if constexpr (kMode == BlendAdd) {
            const Lanes sum = d + amount;
            const Lanes full = Lanes{} + top;
            return Select((Lanes)(sum > full), full, sum);
        } else {
            return Select((Lanes)(d > amount), d - amount, Lanes{});
        }
    }
}

template <int32_t kMode>
LANES_INLINE Lanes MixPixels(Lanes s, Lanes d, const Weights& w) {
    const Lanes red = MixChannel<kMode>(s >> 11, d >> 11, w.channel[0], w.keep, 31);
    const Lanes green = MixChannel<kMode>((s >> 5) & 63, (d >> 5) & 63, w.channel[1], w.keep, 63);
    const Lanes blue = MixChannel<kMode>(s & 31, d & 31, w.channel[2], w.keep, 31);
    return red << 11 | green << 5 | blue;
}

LANES_INLINE Lanes Load(const uint16_t* at) {
    Lanes v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

LANES_INLINE Lanes LoadOpacity(const uint8_t* at) {
    ByteLanes bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return __builtin_convertvector(bytes, Lanes);
}

LANES_INLINE void Store(uint16_t* at, Lanes v) { std::memcpy(at, &v, sizeof v); }

template <int32_t kMode, bool kOpaque>
LANES_INLINE void BlendBody(const LaneBlend& blend, uint16_t* target, const uint16_t* colour,
                            const uint8_t* opacity, int count) {
    const Weights fixed = WeightsOf(blend, Lanes{} + 255);
    int i = 0;
    for (; i + kLaneCount <= count; i += kLaneCount) {
        const Weights w = kOpaque ? fixed : WeightsOf(blend, LoadOpacity(opacity + i));
        Store(target + i, MixPixels<kMode>(Load(colour + i), Load(target + i), w));
    }
    if (i == count) return;
    // The last few pixels go through the same lanes, padded with see-through ones.
    const int rest = count - i;
    uint16_t t[kLaneCount] = {}, s[kLaneCount] = {};
    uint8_t o[kLaneCount] = {};
    std::copy(target + i, target + count, t);
    std::copy(colour + i, colour + count, s);
    if (kOpaque) {
        std::fill(o, o + rest, 255);
    } else {
        std::copy(opacity + i, opacity + count, o);
    }
    const Weights w = WeightsOf(blend, LoadOpacity(o));
    Store(t, MixPixels<kMode>(Load(s), Load(t), w));
    std::copy(t, t + rest, target + i);
}

// One loop per mode, chosen once per row.
template <bool kOpaque>
LANES_INLINE void BlendRow(const LaneBlend& blend, uint16_t* target, const uint16_t* colour,
                           const uint8_t* opacity, int count) {
    switch (blend.mode) {
        case BlendAlpha:
            return BlendBody<BlendAlpha, kOpaque>(blend, target, colour, opacity, count);
        case BlendAdd: return BlendBody<BlendAdd, kOpaque>(blend, target, colour, opacity, count);
        default: return BlendBody<BlendSub, kOpaque>(blend, target, colour, opacity, count);
    }
}

}  // namespace

BRUMBLOX_WIDEST_VECTORS
void BlendLanes(const LaneBlend& blend, uint16_t* target, const uint16_t* colour,
                const uint8_t* opacity, int count) {
    BlendRow<false>(blend, target, colour, opacity, count);
}

BRUMBLOX_WIDEST_VECTORS
void BlendOpaqueLanes(const LaneBlend& blend, uint16_t* target, const uint16_t* colour, int count) {
    BlendRow<true>(blend, target, colour, nullptr, count);
}
