// Nearest and bilinear sampling of scaled draws. Bilinear weighs each texel's colour by its
// opacity too, so a see-through texel (the key colour) lends no colour to its neighbours,
// and the opacity is the weighted mean of the four.
#include "kit/stretch_sampling.h"

#include <algorithm>

#include "kit/image_table.h"
#include "kit/raster_span.h"

// Scaled draws are worked out in two stages: each axis is first reduced to lists of source texel
// pairs and weights, then rows of pixels are produced from those lists. The constructor picks one
// of three samplers for the whole draw, and SampleRow calls it for each row. Both output buffers
// need room for one entry per drawn column. Drawn pixels must not lie before the placement's
// start, and a non-empty draw needs a placement of non-zero size.
AxisSamples SampleAxis(PixelRange placement, PixelRange drawn, int64_t full, bool bilinear) {
    AxisSamples samples;
    const auto count = static_cast<size_t>(std::max<int64_t>(drawn.Size(), 0));
    samples.first.reserve(count);
    samples.second.reserve(count);
    samples.secondWeight.reserve(count);
    const int64_t span = placement.Size();
    for (int64_t p = drawn.begin; p < drawn.end; ++p) {
        // The pixel's centre in 256ths of a texel. With 2 texels placed over 4 pixels, pixel 1
        // gives 3 x 2 x 256 / 8 = 192; less 128 that is 64, so texel 0 is mixed with 64/256 of
        // texel 1.
        const int64_t u256 = (2 * (p - placement.begin) + 1) * full * 256 / (2 * span);
        const int64_t t = bilinear ? u256 - 128 : u256;
        const int64_t texel = t >> 8;  // floor, also below 0
        // At an edge both indices clamp to the same texel, so the weight no longer matters: pixel
        // 0 of that example has t = -64, texel -1 and weight 192, yet takes texel 0 twice.
        samples.first.push_back(static_cast<int32_t>(std::clamp<int64_t>(texel, 0, full - 1)));
        samples.second.push_back(static_cast<int32_t>(std::clamp<int64_t>(texel + 1, 0, full - 1)));
        samples.secondWeight.push_back(bilinear ? static_cast<uint32_t>(t & 255) : 0);
    }
    return samples;
}

// The image is held by reference and its opacities by pointer, so it must outlive the sampler.
StretchSampler::StretchSampler(const KitImage& image, bool transparent, bool bilinear,
                               AxisSamples columns, AxisSamples rows)
    : image_(image),
      opacity_(image.Opacity(transparent).data()),
      columns_(std::move(columns)),
      rows_(std::move(rows)),
      binaryOut_(!bilinear && image.BinaryOpacity(transparent)) {
    sample_ = &StretchSampler::Nearest;
    if (bilinear && image.BinaryOpacity(transparent) && !ReferenceBlendingOn()) {
        sample_ = &StretchSampler::BilinearKeyed;
        // Reads the members, because the parameters have been moved from. There must be at least
        // one drawn row, as the first and last source rows are looked up here.
        keyed_ = KeyedBilinearRows(image, transparent, columns_, rows_);
    } else if (bilinear) {
        sample_ = &StretchSampler::Bilinear;
    }
}

void StretchSampler::SampleRow(size_t row, uint16_t* colour, uint8_t* opacity) {
    (this->*sample_)(row, colour, opacity);
}

void StretchSampler::Nearest(size_t row, uint16_t* colour, uint8_t* opacity) {
    const size_t base = static_cast<size_t>(rows_.first[row]) * image_.width;
    for (size_t i = 0; i < columns_.first.size(); ++i) {
        colour[i] = image_.colour[base + columns_.first[i]];
        opacity[i] = opacity_[base + columns_.first[i]];
    }
}

namespace {

struct Texel {
    uint16_t colour;
    uint32_t opacity;
    uint32_t weight;  // of 65536
};

// Mixes four texels whose weights add up to 65536. Where all four share one opacity the
// weights alone serve.
void MixTexels(const Texel (&t)[4], uint16_t& colour, uint8_t& opacity) {
    const bool sameOpacity = t[0].opacity == t[1].opacity && t[0].opacity == t[2].opacity &&
                             t[0].opacity == t[3].opacity;
    uint32_t total = 0;  // at most 65536 x 255, and each channel sum at most 63 times that
    uint32_t red = 0, green = 0, blue = 0;
    for (const Texel& texel : t) {
        const uint32_t w = sameOpacity ? texel.weight : texel.weight * texel.opacity;
        total += w;
        red += w * Red565(texel.colour);
        green += w * Green565(texel.colour);
        blue += w * Blue565(texel.colour);
    }
    if (sameOpacity) {
        opacity = static_cast<uint8_t>(t[0].opacity);
        colour = Pack565((red + 32768) >> 16, (green + 32768) >> 16, (blue + 32768) >> 16);
        return;
    }
    opacity = static_cast<uint8_t>((total + 32768) >> 16);
    // Total can be 0 even with mixed opacities, when the texels that are not see-through all weigh
    // 0. Otherwise dividing by it keeps colour undimmed: an opaque and a see-through texel at
    // 32768 each give opacity 128 and the opaque one's colour.
    colour = total == 0 ? 0
                        : Pack565((red + total / 2) / total, (green + total / 2) / total,
                                  (blue + total / 2) / total);
}

}  // namespace

void StretchSampler::Bilinear(size_t row, uint16_t* colour, uint8_t* opacity) {
    const size_t top = static_cast<size_t>(rows_.first[row]) * image_.width;
    const size_t bottom = static_cast<size_t>(rows_.second[row]) * image_.width;
    const uint32_t wy = rows_.secondWeight[row];
    for (size_t i = 0; i < columns_.first.size(); ++i) {
        const size_t left = static_cast<size_t>(columns_.first[i]);
        const size_t right = static_cast<size_t>(columns_.second[i]);
        const uint32_t wx = columns_.secondWeight[i];
        const auto texel = [this](size_t at, uint32_t weight) {
            return Texel{image_.colour[at], opacity_[at], weight};
        };
        // The four products add up to 256 x 256 = 65536, as MixTexels requires.
        const Texel texels[4] = {
            texel(top + left, (256 - wx) * (256 - wy)), texel(top + right, wx * (256 - wy)),
            texel(bottom + left, (256 - wx) * wy), texel(bottom + right, wx * wy)};
        MixTexels(texels, colour[i], opacity[i]);
    }
}

void StretchSampler::BilinearKeyed(size_t row, uint16_t* colour, uint8_t* opacity) {
    keyed_.SampleRow(rows_.first[row], rows_.second[row], rows_.secondWeight[row], colour, opacity);
}
