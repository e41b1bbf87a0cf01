// The reference blend loop: one pixel at a time, the mode looked at for every pixel, each rule
// written out in full. Slow on purpose; the fast loops are tested against it.
#include <algorithm>

#include "kit/kit.h"
#include "kit/raster_span.h"

namespace {

constexpr uint32_t kTop[3] = {31, 63, 31};  // full intensity of red, green, blue in RGB565

uint16_t ReferencePixel(const DrawState& s, uint16_t target, uint16_t source, uint32_t opacity) {
    const uint32_t tint[3] = {static_cast<uint32_t>(s.tintRed), static_cast<uint32_t>(s.tintGreen),
                              static_cast<uint32_t>(s.tintBlue)};
    const uint32_t src[3] = {Red565(source), Green565(source), Blue565(source)};
    uint32_t dst[3] = {Red565(target), Green565(target), Blue565(target)};
    if (s.blendMode == BlendNone) {
        // target = source x tint / 255, where the source is at least half opaque
        if (opacity < kNoneCoverage) return target;
        for (int c = 0; c < 3; ++c) dst[c] = DivideBy255(src[c] * tint[c]);
        return Pack565(dst[0], dst[1], dst[2]);
    }
    if (opacity == 0) return target;
    // a = param/255 x opacity/255, held as A of 255
    const uint32_t a = DivideBy255(static_cast<uint32_t>(s.blendParam) * opacity);
    for (int c = 0; c < 3; ++c) {
        // 255 x (source x tint / 255) x a: the tinted source's share, scaled by 255
        const uint32_t share = src[c] * DivideBy255(tint[c] * a);
        if (s.blendMode == BlendAlpha) {
            dst[c] = DivideBy255(share + dst[c] * (255 - a));  // source x a + target x (1 - a)
        } else if (s.blendMode == BlendAdd) {
            dst[c] = std::min(kTop[c], dst[c] + DivideBy255(share));  // saturating
        } else {
            const uint32_t amount = DivideBy255(share);
            dst[c] = dst[c] > amount ? dst[c] - amount : 0;  // stopping at 0
        }
    }
    return Pack565(dst[0], dst[1], dst[2]);
}

}  // namespace

void ReferenceBlendRow(const RowBlender& blender, uint16_t* target, const uint16_t* colour,
                       const uint8_t* opacity, int count) {
    for (int i = 0; i < count; ++i) {
        target[i] = ReferencePixel(blender.state, target[i], colour[i], opacity[i]);
    }
}
