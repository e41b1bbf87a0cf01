// Sampling the rows of a scaled image draw: which texels each screen pixel takes, and how
// nearest and bilinear sampling turn them into one colour and opacity.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/raster_clip.h"
#include "kit/stretch_keyed.h"

struct KitImage;

// For each drawn pixel along one axis, the texels it samples. Pixel p's centre lies at image
// coordinate u = (p + 1/2 - placement.begin) x full / placement size, texel k's centre at
// k + 1/2. Nearest takes texel floor(u); bilinear mixes texel floor(u - 1/2) with the next,
// the next weighing frac(u - 1/2) in 256ths. Texels beyond the image repeat its edge.
struct AxisSamples {
    std::vector<int32_t> first;
    std::vector<int32_t> second;
    std::vector<uint32_t> secondWeight;  // 0..255
};

AxisSamples SampleAxis(PixelRange placement, PixelRange drawn, int64_t full, bool bilinear);

// Produces the source pixels of each drawn row, with the sampling chosen once for the draw.
class StretchSampler {
public:
    StretchSampler(const KitImage& image, bool transparent, bool bilinear, AxisSamples columns,
                   AxisSamples rows);

    // Colours and opacities of drawn row `row` (counted from the first drawn row).
    void SampleRow(size_t row, uint16_t* colour, uint8_t* opacity);

    // The opacities it gives are all 0 or 255.
    bool BinaryOpacity() const { return binaryOut_; }

private:
    void Nearest(size_t row, uint16_t* colour, uint8_t* opacity);
    void Bilinear(size_t row, uint16_t* colour, uint8_t* opacity);
    void BilinearKeyed(size_t row, uint16_t* colour, uint8_t* opacity);

    const KitImage& image_;
    const uint8_t* opacity_;
    AxisSamples columns_;
    AxisSamples rows_;
    void (StretchSampler::*sample_)(size_t, uint16_t*, uint8_t*);
    bool binaryOut_;
    KeyedBilinearRows keyed_;
};
