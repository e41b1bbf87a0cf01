// Bilinear sampling of keyed images (every opacity 0 or 255), the game's stretched draws, in
// two passes: each source row is resampled across once per draw, then each screen row mixes
// the two resampled rows above and below it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/raster_span.h"

struct AxisSamples;
struct KitImage;

// A texel as four 16-bit fields, red in bits 0-15, green 16-31, blue 32-47 and cover 48-63:
// its levels and a cover of 1 when opaque, all 0 when see-through. Weighing a texel is then
// one multiplication, and summing the weighted texels sums premultiplied colours and covers.
constexpr uint64_t TexelLanes(uint16_t colour, bool opaque) {
    if (!opaque) return 0;
    return uint64_t{Red565(colour)} | uint64_t{Green565(colour)} << 16 |
           uint64_t{Blue565(colour)} << 32 | uint64_t{1} << 48;
}

class KeyedBilinearRows {
public:
    KeyedBilinearRows() = default;
    KeyedBilinearRows(const KitImage& image, bool transparent, const AxisSamples& columns,
                      const AxisSamples& rows);

    // Colours and opacities of a drawn row, given its two source rows and the lower's weight.
    void SampleRow(int32_t top, int32_t bottom, uint32_t bottomWeight, uint16_t* colour,
                   uint8_t* opacity) const;

private:
    const uint64_t* Resampled(int32_t sourceRow) const {
        return resampled_.data() + static_cast<size_t>(sourceRow - firstRow_) * count_;
    }

    size_t count_ = 0;
    int32_t firstRow_ = 0;
    // Per source row used, each drawn column's two texels weighed across (weights of 256):
    // fields of at most 63 x 256.
    std::vector<uint64_t> resampled_;
};
