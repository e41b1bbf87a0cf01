// Nearest and bilinear sampling of scaled draws. Bilinear weighs each texel's colour by its
// opacity too, so a see-through texel (the key colour) lends no colour to its neighbours,
// and the opacity is the weighted mean of the four.
#include "kit/stretch_sampling.h"

#include <algorithm>

#include "kit/image_table.h"
#include "kit/raster_span.h"

AxisSamples SampleAxis(PixelRange placement, PixelRange drawn, int64_t full, bool bilinear) {
    AxisSamples samples;
    const int64_t span = placement.Size();
    for (int64_t p = drawn.begin; p < drawn.end; ++p) {
        const int64_t u256 = (2 * (p - placement.begin) + 1) * full * 256 / (2 * span);
        const int64_t t = bilinear ? u256 - 128 : u256;
        const int64_t texel = t >> 8;  // floor, also below 0
        samples.first.push_back(static_cast<int32_t>(std::clamp<int64_t>(texel, 0, full - 1)));
        samples.second.push_back(static_cast<int32_t>(std::clamp<int64_t>(texel + 1, 0, full - 1)));
        samples.secondWeight.push_back(bilinear ? static_cast<uint32_t>(t & 255) : 0);
    }
    return samples;
}

StretchSampler::StretchSampler(const KitImage& image, bool transparent, bool bilinear,
                               AxisSamples columns, AxisSamples rows)
    : image_(image),
      opacity_(image.Opacity(transparent).data()),
      columns_(std::move(columns)),
      rows_(std::move(rows)),
      binaryOut_(!bilinear && image.BinaryOpacity(transparent)) {
    sample_ = &StretchSampler::Nearest;
    if (bilinear && image.BinaryOpacity(transparent)) {
        sample_ = &StretchSampler::BilinearKeyed;
        mixedColour_.resize(static_cast<size_t>(image.width));
        mixedCover_.resize(static_cast<size_t>(image.width));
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
    colour = total == 0 ? 0
                        : Pack565((red + total / 2) / total, (green + total / 2) / total,
                                  (blue + total / 2) / total);
}

// The three channels of an RGB565 colour side by side in one 64-bit value, red in bits 0-20,
// blue in 21-41, green in 42-63, so that one multiplication weighs all three: a level times
// a weight of up to 65536 fits its field (31 x 65536 < 2^21, 63 x 65536 < 2^22).
constexpr uint64_t kField = (1u << 21) - 1;
constexpr uint64_t Spread(uint16_t c) {
    return Red565(c) | uint64_t{Blue565(c)} << 21 | uint64_t{Green565(c)} << 42;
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
        const Texel texels[4] = {texel(top + left, (256 - wx) * (256 - wy)),
                                 texel(top + right, wx * (256 - wy)),
                                 texel(bottom + left, (256 - wx) * wy),
                                 texel(bottom + right, wx * wy)};
        MixTexels(texels, colour[i], opacity[i]);
    }
}

// The same mix as Bilinear for opacities of 0 and 255 only (keyed images), in two passes: the
// two source rows are mixed once per image column, then each pixel mixes two columns. A texel
// covers its weight when opaque and nothing when not; colours are summed premultiplied.
void StretchSampler::BilinearKeyed(size_t row, uint16_t* colour, uint8_t* opacity) {
    const size_t top = static_cast<size_t>(rows_.first[row]) * image_.width;
    const size_t bottom = static_cast<size_t>(rows_.second[row]) * image_.width;
    const uint32_t wy = rows_.secondWeight[row];
    const size_t from = static_cast<size_t>(columns_.first.front());
    const size_t to = static_cast<size_t>(columns_.second.back());
    for (size_t x = from; x <= to; ++x) {
        const uint32_t coverTop = opacity_[top + x] != 0 ? 256 - wy : 0;
        const uint32_t coverBottom = opacity_[bottom + x] != 0 ? wy : 0;
        mixedColour_[x] = Spread(image_.colour[top + x]) * coverTop +
                          Spread(image_.colour[bottom + x]) * coverBottom;
        mixedCover_[x] = coverTop + coverBottom;
    }
    for (size_t i = 0; i < columns_.first.size(); ++i) {
        const size_t left = static_cast<size_t>(columns_.first[i]);
        const size_t right = static_cast<size_t>(columns_.second[i]);
        const uint32_t wx = columns_.secondWeight[i];
        const uint32_t cover = mixedCover_[left] * (256 - wx) + mixedCover_[right] * wx;
        opacity[i] = static_cast<uint8_t>((cover * 255 + 32768) >> 16);
        if (cover == 0) continue;
        const uint64_t mixed = mixedColour_[left] * (256 - wx) + mixedColour_[right] * wx;
        const uint64_t red = mixed & kField, blue = (mixed >> 21) & kField, green = mixed >> 42;
        if (cover == 65536) {
            colour[i] = Pack565(static_cast<uint32_t>((red + 32768) >> 16),
                                static_cast<uint32_t>((green + 32768) >> 16),
                                static_cast<uint32_t>((blue + 32768) >> 16));
        } else {
            colour[i] = Pack565(static_cast<uint32_t>((red + cover / 2) / cover),
                                static_cast<uint32_t>((green + cover / 2) / cover),
                                static_cast<uint32_t>((blue + cover / 2) / cover));
        }
    }
}
