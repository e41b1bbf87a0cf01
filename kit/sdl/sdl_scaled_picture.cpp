// The window's picture in 32-bit XRGB pixels: the game's RGB565 picture widened, scaled by a
// whole factor and centred on black, written straight into the window's own pixels.
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "kit/sdl/sdl_helpers.h"

namespace {

// Channels widen by repeating their top bits, so white stays white. Each byte of a pixel
// widens to bits of the result that the other byte never touches, so two small tables do it
// with one OR.
struct WideningTables {
    uint32_t high[256];
    uint32_t low[256];
};

WideningTables MakeWideningTables() {
    WideningTables tables{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        const uint32_t red = byte >> 3, greenTop = byte & 7;  // the high byte: RRRRRGGG
        tables.high[byte] = (red << 3 | red >> 2) << 16 | (greenTop << 5 | greenTop >> 1) << 8;
        const uint32_t greenLow = byte >> 5, blue = byte & 31;  // the low byte: GGGBBBBB
        tables.low[byte] = greenLow << 10 | (blue << 3 | blue >> 2);
    }
    return tables;
}

const WideningTables& Tables() {
    static const WideningTables tables = MakeWideningTables();
    return tables;
}

uint32_t Widen(const WideningTables& tables, uint16_t pixel) {
    return tables.high[pixel >> 8] | tables.low[pixel & 255];
}

#ifdef __SSE2__
// Eight RGB565 pixels to eight XRGB8888 pixels in two vectors, the same bits as the tables give.
struct WidePixels {
    __m128i first, second;
};

WidePixels WidenEight(__m128i pixels) {
    const __m128i red = _mm_srli_epi16(pixels, 11);
    const __m128i green = _mm_and_si128(_mm_srli_epi16(pixels, 5), _mm_set1_epi16(63));
    const __m128i blue = _mm_and_si128(pixels, _mm_set1_epi16(31));
    const __m128i red8 = _mm_or_si128(_mm_slli_epi16(red, 3), _mm_srli_epi16(red, 2));
    const __m128i green8 = _mm_or_si128(_mm_slli_epi16(green, 2), _mm_srli_epi16(green, 4));
    const __m128i blue8 = _mm_or_si128(_mm_slli_epi16(blue, 3), _mm_srli_epi16(blue, 2));
    const __m128i greenBlue = _mm_or_si128(_mm_slli_epi16(green8, 8), blue8);
    return {_mm_unpacklo_epi16(greenBlue, red8), _mm_unpackhi_epi16(greenBlue, red8)};
}

void Store(uint32_t* to, __m128i pixels) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), pixels);
}

// Eight pixels at a time; returns how many it did, the rest is left to the plain loop. Doubled
// pixels also go to the row below when one is given, straight from the registers.
int ScaleRowInLanes(const uint16_t* from, int count, int factor, uint32_t* to, uint32_t* below) {
    if (factor > 2) return 0;
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const WidePixels wide =
            WidenEight(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)));
        if (factor == 1) {
            Store(to + x, wide.first);
            Store(to + x + 4, wide.second);
            continue;
        }
        const __m128i doubled[4] = {_mm_unpacklo_epi32(wide.first, wide.first),
                                    _mm_unpackhi_epi32(wide.first, wide.first),
                                    _mm_unpacklo_epi32(wide.second, wide.second),
                                    _mm_unpackhi_epi32(wide.second, wide.second)};
        for (int i = 0; i < 4; ++i) Store(to + 2 * x + 4 * i, doubled[i]);
        if (below == nullptr) continue;
        for (int i = 0; i < 4; ++i) Store(below + 2 * x + 4 * i, doubled[i]);
    }
    return x;
}
#else
int ScaleRowInLanes(const uint16_t*, int, int, uint32_t*, uint32_t*) { return 0; }
#endif

// `count` picture pixels from `from`, each `factor` times across, into `to` and, when given, the
// same into `below`.
void ScaleRow(const uint16_t* from, int count, int factor, uint32_t* to, uint32_t* below) {
    const int done = ScaleRowInLanes(from, count, factor, to, below);
    const WideningTables& tables = Tables();
    for (int x = done; x < count; ++x)
        for (int k = 0; k < factor; ++k) to[x * factor + k] = Widen(tables, from[x]);
    if (below != nullptr && done < count)
        std::memcpy(below + done * factor, to + done * factor,
                    static_cast<size_t>(count - done) * factor * 4);
}

// Output pixels [first, last) of the picture's span [start, start + length) that lie inside
// [0, size), as picture pixels: the picture is cut at the edges of a window too small for it.
struct Span {
    int first = 0;  // in the output
    int count = 0;  // in picture pixels
    int skipped = 0;
};

Span Visible(int start, int length, int factor, int size) {
    Span span;
    span.skipped = start < 0 ? (-start + factor - 1) / factor : 0;
    span.first = start + span.skipped * factor;
    const int end = start + length < size ? start + length : size;
    span.count = end > span.first ? (end - span.first) / factor : 0;
    return span;
}

void FillBlack(uint8_t* row, int fromX, int toX) {
    if (toX > fromX) std::memset(row + fromX * 4, 0, static_cast<size_t>(toX - fromX) * 4);
}

}  // namespace

void DrawScaledPicture(const uint16_t* pixels, int width, int height, uint8_t* target,
                       int targetWidth, int targetHeight, int pitch) {
    const PictureRect place = PlacePicture(targetWidth, targetHeight, width, height);
    const int factor = place.width / width;
    const Span columns = Visible(place.x, place.width, factor, targetWidth);
    const Span rows = Visible(place.y, place.height, factor, targetHeight);
    const int columnsEnd = columns.first + columns.count * factor;
    const int rowsEnd = rows.first + rows.count * factor;
    for (int y = 0; y < targetHeight; ++y) {
        uint8_t* row = target + static_cast<size_t>(y) * pitch;
        if (y < rows.first || y >= rowsEnd) {
            FillBlack(row, 0, targetWidth);
            continue;
        }
        FillBlack(row, 0, columns.first);
        FillBlack(row, columnsEnd, targetWidth);
        // A doubled picture row is written to both its output rows at once; larger factors
        // copy the output row above.
        const bool writesBelow = factor == 2;
        const int repeat = (y - rows.first) % factor;
        uint32_t* to = reinterpret_cast<uint32_t*>(row) + columns.first;
        if (repeat != 0) {
            if (!writesBelow)
                std::memcpy(to, reinterpret_cast<uint32_t*>(row - pitch) + columns.first,
                            static_cast<size_t>(columnsEnd - columns.first) * 4);
            continue;
        }
        uint32_t* below =
            writesBelow ? reinterpret_cast<uint32_t*>(row + pitch) + columns.first : nullptr;
        const int pictureY = rows.skipped + (y - rows.first) / factor;
        ScaleRow(pixels + static_cast<size_t>(pictureY) * width + columns.skipped, columns.count,
                 factor, to, below);
    }
}
