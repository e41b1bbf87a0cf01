// Pixel rows converted eight at a time in 32-bit lanes (one pixel a lane, as loaded), with an
// AVX2 copy chosen at load time; each lane computes what Rgb888To565 computes.
#include "kit/pixel_rows.h"

#include <cstring>

#include "base/vector_dispatch.h"
#include "kit/raster_span.h"

namespace {

using Words = uint32_t __attribute__((vector_size(32)));
using Halves = uint16_t __attribute__((vector_size(16)));
using Bytes = uint8_t __attribute__((vector_size(8)));

#define ROWS_INLINE inline __attribute__((always_inline))

// round(x / 255) per lane.
ROWS_INLINE Words DivideWordsBy255(Words x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

ROWS_INLINE void ConvertOnePixel(const uint8_t* p, uint32_t keyRgb, uint16_t* colour,
                                 uint8_t* plain, uint8_t* keyed, RowFindings& findings) {
    const uint32_t rgb = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16;
    const bool key = rgb == keyRgb;
    *colour = Rgb888To565(p[0], p[1], p[2]);
    *plain = p[3];
    *keyed = key ? 0 : p[3];
    findings.keyed |= key;
    findings.nonBinary |= static_cast<uint8_t>(p[3] + 1) > 1;
}

}  // namespace

BRUMBLOX_WIDEST_VECTORS
void ConvertPixelRow(const uint8_t* rgba, int count, uint32_t keyRgb, uint16_t* colour,
                     uint8_t* plain, uint8_t* keyed, RowFindings& findings) {
    Words anyKeyed{}, anyPartial{};
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        Words w;
        std::memcpy(&w, rgba + 4 * i, sizeof w);
        const Words alpha = w >> 24;
        const Words red = DivideWordsBy255((w & 255) * 31);
        const Words green = DivideWordsBy255(((w >> 8) & 255) * 63);
        const Words blue = DivideWordsBy255(((w >> 16) & 255) * 31);
        const Halves packed = __builtin_convertvector(red << 11 | green << 5 | blue, Halves);
        const Words isKey = (Words)((w & 0xFFFFFF) == keyRgb);
        const Bytes plainBytes = __builtin_convertvector(alpha, Bytes);
        const Bytes keyedBytes = __builtin_convertvector(alpha & ~isKey, Bytes);
        std::memcpy(colour + i, &packed, sizeof packed);
        std::memcpy(plain + i, &plainBytes, sizeof plainBytes);
        std::memcpy(keyed + i, &keyedBytes, sizeof keyedBytes);
        anyKeyed |= isKey;
        anyPartial |= (Words)(((alpha + 1) & 255) > 1);
    }
    for (int k = 0; k < 8; ++k) {
        findings.keyed |= anyKeyed[k] != 0;
        findings.nonBinary |= anyPartial[k] != 0;
    }
    for (; i < count; ++i) {
        ConvertOnePixel(rgba + 4 * i, keyRgb, colour + i, plain + i, keyed + i, findings);
    }
}
