// The fast inner loops of the blend modes, one per mode and tint case, chosen once per draw.
// Each computes, to the last bit, what ReferenceBlendRow computes.
#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kit/kit.h"
#include "kit/raster_span.h"

namespace {

bool referenceBlending = false;

struct Weights {
    uint32_t red, green, blue, keep;
};

// a = param/255 x opacity/255, rounded to A = round(param x opacity / 255) of 255; the source
// weight per channel is round(tint x A / 255) and the target keeps 255 - A. With binary
// opacity the pixels that are drawn all have opacity 255, so A = param throughout.
template <bool kFixed>
inline Weights PixelWeights(const RowBlender& b, uint32_t opacity) {
    if constexpr (kFixed) {
        return {b.weight[0], b.weight[1], b.weight[2], b.keep};
    } else {
        const uint32_t a = DivideBy255(static_cast<uint32_t>(b.state.blendParam) * opacity);
        return {DivideBy255(b.state.tintRed * a), DivideBy255(b.state.tintGreen * a),
                DivideBy255(b.state.tintBlue * a), 255 - a};
    }
}

// BlendNone, no tint: target = source where the source is at least half opaque. With SSE2,
// eight pixels at a time: the opacity's top bit, widened to a 16-bit mask, picks the source.
void CopyRow(const RowBlender&, uint16_t* target, const uint16_t* colour,
             const uint8_t* opacity, int count) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= count; i += 8) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(opacity + i));
        const __m128i mask = _mm_srai_epi16(_mm_unpacklo_epi8(bytes, bytes), 15);
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colour + i));
        const __m128i kept = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        const __m128i out = _mm_or_si128(_mm_and_si128(mask, source), _mm_andnot_si128(mask, kept));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), out);
    }
#endif
    for (; i < count; ++i) {
        if (opacity[i] >= kNoneCoverage) target[i] = colour[i];
    }
}

// BlendNone with a tint: target = source x tint / 255 per channel, looked up per level.
void CopyTintedRow(const RowBlender& b, uint16_t* target, const uint16_t* colour,
                   const uint8_t* opacity, int count) {
    for (int i = 0; i < count; ++i) {
        if (opacity[i] < kNoneCoverage) continue;
        const uint16_t c = colour[i];
        target[i] = b.tinted[0][Red565(c)] | b.tinted[1][Green565(c)] | b.tinted[2][Blue565(c)];
    }
}

// BlendAlpha: target = source x a + target x (1 - a), source = pixel x tint / 255;
// per channel round((s x weight + d x (255 - A)) / 255).
struct AlphaMix {
    static uint32_t Channel(uint32_t s, uint32_t d, uint32_t weight, uint32_t keep, uint32_t) {
        return DivideBy255(s * weight + d * keep);
    }
};

// BlendAdd: target = target + source x a, saturating at full intensity per channel;
// per channel min(top, d + round(s x weight / 255)).
struct AddMix {
    static uint32_t Channel(uint32_t s, uint32_t d, uint32_t weight, uint32_t, uint32_t top) {
        return std::min(top, d + DivideBy255(s * weight));
    }
};

// BlendSub: target = target - source x a, stopping at 0 per channel;
// per channel max(0, d - round(s x weight / 255)).
struct SubMix {
    static uint32_t Channel(uint32_t s, uint32_t d, uint32_t weight, uint32_t, uint32_t) {
        const uint32_t amount = DivideBy255(s * weight);
        return d > amount ? d - amount : 0;
    }
};

template <class Mix, bool kFixed>
void MixRow(const RowBlender& b, uint16_t* target, const uint16_t* colour,
            const uint8_t* opacity, int count) {
    for (int i = 0; i < count; ++i) {
        if (opacity[i] == 0) continue;
        const Weights w = PixelWeights<kFixed>(b, opacity[i]);
        const uint16_t s = colour[i];
        const uint16_t d = target[i];
        target[i] = Pack565(Mix::Channel(Red565(s), Red565(d), w.red, w.keep, 31),
                            Mix::Channel(Green565(s), Green565(d), w.green, w.keep, 63),
                            Mix::Channel(Blue565(s), Blue565(d), w.blue, w.keep, 31));
    }
}

template <class Mix>
RowBlendFunction MixFunction(bool binaryOpacity) {
    return binaryOpacity ? MixRow<Mix, true> : MixRow<Mix, false>;
}

bool TintIsWhite(const DrawState& s) {
    return s.tintRed == 255 && s.tintGreen == 255 && s.tintBlue == 255;
}

void FillTintTables(RowBlender& b) {
    const uint32_t tint[3] = {static_cast<uint32_t>(b.state.tintRed),
                              static_cast<uint32_t>(b.state.tintGreen),
                              static_cast<uint32_t>(b.state.tintBlue)};
    const uint32_t levels[3] = {32, 64, 32};
    const uint32_t shift[3] = {11, 5, 0};
    for (int c = 0; c < 3; ++c) {
        for (uint32_t level = 0; level < levels[c]; ++level) {
            b.tinted[c][level] = static_cast<uint16_t>(DivideBy255(level * tint[c]) << shift[c]);
        }
    }
}

RowBlendFunction FastFunction(const DrawState& s, bool binaryOpacity) {
    switch (s.blendMode) {
        case BlendAlpha: return MixFunction<AlphaMix>(binaryOpacity);
        case BlendAdd: return MixFunction<AddMix>(binaryOpacity);
        case BlendSub: return MixFunction<SubMix>(binaryOpacity);
        default: return TintIsWhite(s) ? CopyRow : CopyTintedRow;
    }
}

}  // namespace

RowBlender ChooseRowBlender(const DrawState& state, bool binaryOpacity) {
    RowBlender b;
    b.state = state;
    const uint32_t param = static_cast<uint32_t>(state.blendParam);
    b.weight[0] = DivideBy255(state.tintRed * param);
    b.weight[1] = DivideBy255(state.tintGreen * param);
    b.weight[2] = DivideBy255(state.tintBlue * param);
    b.keep = 255 - param;
    if (state.blendMode == BlendNone && !TintIsWhite(state)) FillTintTables(b);
    b.function = referenceBlending ? ReferenceBlendRow : FastFunction(state, binaryOpacity);
    return b;
}

BoxBlender ChooseBoxBlender(const DrawState& state, uint16_t colour) {
    BoxBlender box;
    box.row = ChooseRowBlender(state, true);
    box.colour = colour;
    box.perPixel = referenceBlending;
    uint16_t levels[64];
    uint16_t colours[64];
    uint8_t opacities[64];
    for (uint32_t v = 0; v < 64; ++v) {
        levels[v] = Pack565(std::min(v, 31u), v, std::min(v, 31u));
        colours[v] = colour;
        opacities[v] = 255;
    }
    box.row.Blend(levels, colours, opacities, 64);
    for (uint32_t v = 0; v < 64; ++v) {
        box.result[0][v] = static_cast<uint16_t>(levels[v] & 0xF800);
        box.result[1][v] = static_cast<uint16_t>(levels[v] & 0x07E0);
        box.result[2][v] = static_cast<uint16_t>(levels[v] & 0x001F);
    }
    return box;
}

void BoxBlender::Fill(uint16_t* target, int count) const {
    if (perPixel) {
        const uint8_t opaque = 255;
        for (int i = 0; i < count; ++i) row.Blend(target + i, &colour, &opaque, 1);
        return;
    }
    if (row.state.blendMode == BlendNone) {
        std::fill(target, target + count, result[0][0] | result[1][0] | result[2][0]);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const uint16_t d = target[i];
        target[i] = result[0][Red565(d)] | result[1][Green565(d)] | result[2][Blue565(d)];
    }
}

void UseReferenceBlending(bool on) { referenceBlending = on; }
bool ReferenceBlendingOn() { return referenceBlending; }
