// Keyed bilinear sampling in two passes. The second pass mixes two resampled rows with the
// vertical weights, four pixels at a time where SSE2 is there.
#include "kit/stretch_keyed.h"

#include <cstring>

#include "kit/image_table.h"
#include "kit/raster_span.h"
#include "kit/stretch_sampling.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const std::vector<uint64_t>& SampleLanes(const KitImage& image, bool transparent) {
    std::vector<uint64_t>& lanes = image.sampleLanes[transparent ? 1 : 0];
    if (lanes.empty()) {
        const std::vector<uint8_t>& opacity = image.Opacity(transparent);
        lanes.resize(image.colour.size());
        for (size_t i = 0; i < lanes.size(); ++i) {
            lanes[i] = TexelLanes(image.colour[i], opacity[i] != 0);
        }
    }
    return lanes;
}

uint32_t Field(uint64_t lanes, int field) {
    return static_cast<uint32_t>(lanes >> (16 * field)) & 0xFFFF;
}

// One pixel from its resampled texels above and below. The colour sums are premultiplied by
// cover, so dividing by the cover gives the colour of the opaque texels alone: a see-through
// texel lends no colour. Each level is round(sum / cover) in single precision, with one
// reciprocal for the three (exact when fully covered: the cover is then 2^16); the opacity is
// the covered share of 255.
void MixPixel(uint64_t top, uint64_t bottom, uint32_t wy, uint16_t& colour, uint8_t& opacity) {
    uint32_t sum[4];
    for (int f = 0; f < 4; ++f) sum[f] = Field(top, f) * (256 - wy) + Field(bottom, f) * wy;
    const uint32_t cover = sum[3];
    opacity = static_cast<uint8_t>(((cover << 8) - cover + 32768) >> 16);
    colour = 0;
    if (cover == 0) return;
    const float reciprocal = 1.0f / static_cast<float>(cover);
    const auto level = [&](int f) {
        const float quotient = static_cast<float>(sum[f]) * reciprocal;
        // Never negative, so adding a half rounds to nearest, as every recorded picture was
        // made; lround could differ just below a half, where the float sum rounds up.
        return static_cast<uint32_t>(quotient + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
    };
    colour = Pack565(level(0), level(1), level(2));
}

#if defined(__SSE2__)
// MixPixel for four pixels at once, to the same bits.
void MixFour(const uint64_t* top, const uint64_t* bottom, __m128i weights, uint16_t* colour,
             uint8_t* opacity) {
    const auto load = [](const uint64_t* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    };
    const __m128i top01 = load(top), top23 = load(top + 2);
    const __m128i bottom01 = load(bottom), bottom23 = load(bottom + 2);
    // each: one pixel's red, green, blue, cover sums as 32-bit lanes
    const __m128i p0 = _mm_madd_epi16(_mm_unpacklo_epi16(top01, bottom01), weights);
    const __m128i p1 = _mm_madd_epi16(_mm_unpackhi_epi16(top01, bottom01), weights);
    const __m128i p2 = _mm_madd_epi16(_mm_unpacklo_epi16(top23, bottom23), weights);
    const __m128i p3 = _mm_madd_epi16(_mm_unpackhi_epi16(top23, bottom23), weights);
    // transposed: each a field of the four pixels
    const __m128i rg01 = _mm_unpacklo_epi32(p0, p1), rg23 = _mm_unpacklo_epi32(p2, p3);
    const __m128i bc01 = _mm_unpackhi_epi32(p0, p1), bc23 = _mm_unpackhi_epi32(p2, p3);
    const __m128i cover = _mm_unpackhi_epi64(bc01, bc23);
    // Fully covered, the cover is 2^16 and the rule is plain integer rounding; the sums stay
    // below 2^24, so the single-precision steps give the same.
    const bool allFull = _mm_movemask_epi8(_mm_cmpeq_epi32(cover, _mm_set1_epi32(65536))) == 0xFFFF;
    const __m128 reciprocal =
        allFull ? _mm_setzero_ps() : _mm_div_ps(_mm_set1_ps(1.0f), _mm_cvtepi32_ps(cover));
    const __m128 half = _mm_set1_ps(0.5f);
    const auto level = [&](__m128i sums) {
        if (allFull) return _mm_srli_epi32(_mm_add_epi32(sums, _mm_set1_epi32(32768)), 16);
        return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(sums), reciprocal), half));
    };
    const __m128i red = level(_mm_unpacklo_epi64(rg01, rg23));
    const __m128i green = level(_mm_unpackhi_epi64(rg01, rg23));
    const __m128i blue = level(_mm_unpacklo_epi64(bc01, bc23));
    const __m128i covered =
        _mm_xor_si128(_mm_cmpeq_epi32(cover, _mm_setzero_si128()), _mm_set1_epi32(-1));
    const __m128i packed = _mm_and_si128(
        _mm_or_si128(_mm_or_si128(_mm_slli_epi32(red, 11), _mm_slli_epi32(green, 5)), blue),
        covered);
    // 32-bit lanes to 16 bits: shift into the signed range, pack, shift back
    const __m128i bias = _mm_set1_epi32(32768);
    const __m128i narrow = _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(packed, bias), bias),
                                         _mm_set1_epi16(static_cast<int16_t>(0x8000)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(colour), narrow);
    const __m128i share =
        _mm_srli_epi32(_mm_add_epi32(_mm_sub_epi32(_mm_slli_epi32(cover, 8), cover), bias), 16);
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(share, share), share);
    const int32_t opacities = _mm_cvtsi128_si32(bytes);
    std::memcpy(opacity, &opacities, 4);
}
#endif

}  // namespace

KeyedBilinearRows::KeyedBilinearRows(const KitImage& image, bool transparent,
                                     const AxisSamples& columns, const AxisSamples& rows)
    : count_(columns.first.size()), firstRow_(rows.first.front()) {
    const std::vector<uint64_t>& lanes = SampleLanes(image, transparent);
    const int32_t lastRow = rows.second.back();
    resampled_.resize(static_cast<size_t>(lastRow - firstRow_ + 1) * count_);
    uint64_t* out = resampled_.data();
    for (int32_t y = firstRow_; y <= lastRow; ++y) {
        const uint64_t* row = lanes.data() + static_cast<size_t>(y) * image.width;
        for (size_t i = 0; i < count_; ++i) {
            const uint32_t wx = columns.secondWeight[i];
            *out++ = row[columns.first[i]] * (256 - wx) + row[columns.second[i]] * wx;
        }
    }
}

void KeyedBilinearRows::SampleRow(int32_t top, int32_t bottom, uint32_t bottomWeight,
                                  uint16_t* colour, uint8_t* opacity) const {
    const uint64_t* above = Resampled(top);
    const uint64_t* below = Resampled(bottom);
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i weights =
        _mm_set1_epi32(static_cast<int>(bottomWeight << 16 | (256 - bottomWeight)));
    for (; i + 4 <= count_; i += 4) {
        MixFour(above + i, below + i, weights, colour + i, opacity + i);
    }
#endif
    for (; i < count_; ++i) MixPixel(above[i], below[i], bottomWeight, colour[i], opacity[i]);
}
