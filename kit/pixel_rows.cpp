// Pixel rows converted eight at a time in 32-bit lanes (one pixel a lane, as loaded; RGB rows
// are widened to RGBA with an opaque alpha on the way), with an AVX2 copy chosen at load time;
// each lane computes what Rgb888To565 computes.
#include "kit/pixel_rows.h"

#include <cstring>

#include "base/vector_dispatch.h"
#include "kit/raster_span.h"

namespace {

using Words = uint32_t __attribute__((vector_size(32)));
using Halves = uint16_t __attribute__((vector_size(16)));
using Bytes = uint8_t __attribute__((vector_size(8)));
using WideBytes = uint8_t __attribute__((vector_size(32)));

#define ROWS_INLINE inline __attribute__((always_inline))

// round(x / 255) per lane.
ROWS_INLINE Words DivideWordsBy255(Words x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

ROWS_INLINE void ConvertOnePixel(const uint8_t* p, uint8_t alpha, uint32_t keyRgb, uint16_t* colour,
                                 uint8_t* plain, uint8_t* keyed, RowFindings& findings) {
    const uint32_t rgb = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16;
    const bool key = rgb == keyRgb;
    *colour = Rgb888To565(p[0], p[1], p[2]);
    *plain = alpha;
    *keyed = key ? 0 : alpha;
    findings.keyed |= key;
    findings.nonBinary |= static_cast<uint8_t>(alpha + 1) > 1;
}

// What the eight-pixel steps found, lane by lane, gathered once after the row.
struct EightFindings {
    Words anyKeyed{};
    Words anyPartial{};
};

// Eight RGBA pixels, one a lane, into their colours and both opacity planes.
ROWS_INLINE void ConvertEight(const Words& w, uint32_t keyRgb, uint16_t* colour, uint8_t* plain,
                              uint8_t* keyed, EightFindings& findings) {
    const Words alpha = w >> 24;
    const Words red = DivideWordsBy255((w & 255) * 31);
    const Words green = DivideWordsBy255(((w >> 8) & 255) * 63);
    const Words blue = DivideWordsBy255(((w >> 16) & 255) * 31);
    const Halves packed = __builtin_convertvector(red << 11 | green << 5 | blue, Halves);
    const Words isKey = (Words)((w & 0xFFFFFF) == keyRgb);
    const Bytes plainBytes = __builtin_convertvector(alpha, Bytes);
    const Bytes keyedBytes = __builtin_convertvector(alpha & ~isKey, Bytes);
    std::memcpy(colour, &packed, sizeof packed);
    std::memcpy(plain, &plainBytes, sizeof plainBytes);
    std::memcpy(keyed, &keyedBytes, sizeof keyedBytes);
    findings.anyKeyed |= isKey;
    findings.anyPartial |= (Words)(((alpha + 1) & 255) > 1);
}

// Eight RGB pixels (24 bytes) spread to eight RGBA lanes with alpha 255. The lanes go out
// through a reference, as into ConvertEight: clang refuses a 32-byte vector passed or returned
// by value where AVX may be off, as its calling convention would differ.
ROWS_INLINE void WidenEightRgb(const uint8_t* rgb, Words& w) {
    WideBytes packed{};
    std::memcpy(&packed, rgb, 24);
    WideBytes opaque;
    for (int k = 0; k < 32; ++k) opaque[k] = 255;
    const WideBytes spread =
        __builtin_shufflevector(packed, opaque, 0, 1, 2, 32, 3, 4, 5, 32, 6, 7, 8, 32, 9, 10, 11,
                                32, 12, 13, 14, 32, 15, 16, 17, 32, 18, 19, 20, 32, 21, 22, 23, 32);
    std::memcpy(&w, &spread, sizeof w);
}

void Gather(const EightFindings& eight, RowFindings& findings) {
    for (int k = 0; k < 8; ++k) {
        findings.keyed |= eight.anyKeyed[k] != 0;
        findings.nonBinary |= eight.anyPartial[k] != 0;
    }
}

}  // namespace

BRUMBLOX_WIDEST_VECTORS
void ConvertPixelRow(const uint8_t* pixels, int channels, int count, uint32_t keyRgb,
                     uint16_t* colour, uint8_t* plain, uint8_t* keyed, RowFindings& findings) {
    EightFindings eight;
    int i = 0;
    if (channels == 4) {
        for (; i + 8 <= count; i += 8) {
            Words w;
            std::memcpy(&w, pixels + 4 * i, sizeof w);
            ConvertEight(w, keyRgb, colour + i, plain + i, keyed + i, eight);
        }
    } else {
        for (; i + 8 <= count; i += 8) {
            Words w;
            WidenEightRgb(pixels + 3 * i, w);
            ConvertEight(w, keyRgb, colour + i, plain + i, keyed + i, eight);
        }
    }
    Gather(eight, findings);
    for (; i < count; ++i) {
        const uint8_t* p = pixels + channels * i;
        const uint8_t alpha = channels == 4 ? p[3] : 255;
        ConvertOnePixel(p, alpha, keyRgb, colour + i, plain + i, keyed + i, findings);
    }
}
