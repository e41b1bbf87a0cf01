// The fast inner loops of the blend modes, one per mode and tint case, chosen once per draw.
// Each computes, to the last bit, what ReferenceBlendRow computes.
#include <algorithm>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kit/kit.h"
#include "kit/raster_span.h"

namespace {

// Read when a blender is chosen, so switching it changes only blenders chosen afterwards; one
// already chosen keeps its functions.
bool referenceBlending = false;

// BlendNone, no tint: target = source where the source is at least half opaque. With SSE2,
// eight pixels at a time: the opacity's top bit, widened to a 16-bit mask, picks the source.
void CopyRow(const RowBlender&, uint16_t* target, const uint16_t* colour, const uint8_t* opacity,
             int count) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= count; i += 8) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(opacity + i));
        // Pairing each byte with itself puts the opacity's top bit at bit 15, and the arithmetic
        // shift copies it over the lane: 128 becomes 0x8080, then 0xFFFF; 127 becomes 0x7F7F, then
        // 0. This matches the scalar test only while kNoneCoverage is 128.
        const __m128i mask = _mm_srai_epi16(_mm_unpacklo_epi8(bytes, bytes), 15);
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colour + i));
        const __m128i kept = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        const __m128i out = _mm_or_si128(_mm_and_si128(mask, source), _mm_andnot_si128(mask, kept));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), out);
    }
#endif
    // Finishes the at most seven pixels left by the SSE2 loop, or does the whole row where SSE2 is
    // not compiled in.
    for (; i < count; ++i) {
        if (opacity[i] >= kNoneCoverage) target[i] = colour[i];
    }
}

void CopyOpaque(const RowBlender&, uint16_t* target, const uint16_t* colour, int count) {
    std::memcpy(target, colour, static_cast<size_t>(count) * sizeof *target);
}

// BlendNone with a tint: target = source x tint / 255 per channel, looked up per level.
uint16_t Tinted(const RowBlender& b, uint16_t c) {
    // The table entries already sit at their channel's bit position, so joining them needs no
    // further shift. The tables must have been filled by FillTintTables.
    return b.tinted[0][Red565(c)] | b.tinted[1][Green565(c)] | b.tinted[2][Blue565(c)];
}

void CopyTintedRow(const RowBlender& b, uint16_t* target, const uint16_t* colour,
                   const uint8_t* opacity, int count) {
    for (int i = 0; i < count; ++i) {
        if (opacity[i] >= kNoneCoverage) target[i] = Tinted(b, colour[i]);
    }
}

void CopyTintedOpaque(const RowBlender& b, uint16_t* target, const uint16_t* colour, int count) {
    for (int i = 0; i < count; ++i) target[i] = Tinted(b, colour[i]);
}

// BlendAlpha, BlendAdd and BlendSub: sixteen pixels at a time (kit/blend_lanes.cpp).
void MixRow(const RowBlender& b, uint16_t* target, const uint16_t* colour, const uint8_t* opacity,
            int count) {
    BlendLanes(b.lanes, target, colour, opacity, count);
}

void MixOpaque(const RowBlender& b, uint16_t* target, const uint16_t* colour, int count) {
    BlendOpaqueLanes(b.lanes, target, colour, count);
}

// True for the modes whose result depends on the target even under an opaque source. The other
// draws can use copies and tables.
bool Mixes(const DrawState& s) {
    return s.blendMode == BlendAlpha || s.blendMode == BlendAdd || s.blendMode == BlendSub;
}

bool TintIsWhite(const DrawState& s) {
    return s.tintRed == 255 && s.tintGreen == 255 && s.tintBlue == 255;
}

// Works out every tinted level once, shifted into its RGB565 place. Green level 63 with tint 128
// gives 8064 / 255, rounded to 32, stored as 32 << 5 = 1024. Red and blue fill only their first 32
// entries, which is enough because their levels stop at 31.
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

// The mixing modes are tested first because their tint travels in b.lanes, so a white tint needs
// no separate function there.
void ChooseFastFunctions(RowBlender& b) {
    if (Mixes(b.state)) {
        b.function = MixRow;
        b.opaque = MixOpaque;
    } else if (TintIsWhite(b.state)) {
        b.function = CopyRow;
        b.opaque = CopyOpaque;
        b.plainCopy = true;
    } else {
        b.function = CopyTintedRow;
        b.opaque = CopyTintedOpaque;
    }
}

}  // namespace

// The returned blender carries its own copy of the state, so later changes to the drawing state do
// not reach it.
RowBlender ChooseRowBlender(const DrawState& state) {
    RowBlender b;
    b.state = state;
    b.lanes.mode = state.blendMode;
    b.lanes.param = static_cast<uint32_t>(state.blendParam);
    b.lanes.tint[0] = static_cast<uint32_t>(state.tintRed);
    b.lanes.tint[1] = static_cast<uint32_t>(state.tintGreen);
    b.lanes.tint[2] = static_cast<uint32_t>(state.tintBlue);
    if (!Mixes(state) && !TintIsWhite(state)) FillTintTables(b);
    // This branch leaves opaque null and plainCopy false, so callers have to go through Blend
    // while the reference loop is on.
    if (referenceBlending) {
        b.function = ReferenceBlendRow;
    } else {
        ChooseFastFunctions(b);
    }
    return b;
}

BoxBlender ChooseBoxBlender(const DrawState& state, uint16_t colour) {
    BoxBlender box;
    box.row = ChooseRowBlender(state);
    box.colour = colour;
    // Taken from the same flag as row's function, so Fill never calls BlendOpaque on a blender
    // that lacks it.
    box.perPixel = referenceBlending;
    std::fill(std::begin(box.colourRun), std::end(box.colourRun), colour);
    return box;
}

void BoxBlender::Fill(uint16_t* target, int count) const {
    if (perPixel) {
        const uint8_t opaque = 255;
        for (int i = 0; i < count; ++i) row.Blend(target + i, &colour, &opaque, 1);
        return;
    }
    if (!Mixes(row.state)) {
        // Without mixing, an opaque source hides the target completely, so one blended pixel gives
        // the colour for the whole run. The starting value of drawn does not affect the result.
        uint16_t drawn = colour;
        row.BlendOpaque(&drawn, &colour, 1);
        std::fill(target, target + count, drawn);
        return;
    }
    // Mixing depends on each target pixel, so the run is blended in pieces no longer than
    // colourRun: 150 pixels go as 64, 64 and 22.
    for (int done = 0; done < count; done += kChunk) {
        row.BlendOpaque(target + done, colourRun, std::min(kChunk, count - done));
    }
}

void UseReferenceBlending(bool on) { referenceBlending = on; }
bool ReferenceBlendingOn() { return referenceBlending; }
