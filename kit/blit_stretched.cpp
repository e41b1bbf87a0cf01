// Scaled image draws. The whole image is scaled by the factors of the source area and placed so
// that the area fills the box; that placement is clipped to the box, so bilinear sampling
// blends the image pixels next to the area into its edges.
#include <vector>

#include "kit/back_buffer.h"
#include "kit/blit_area.h"
#include "kit/draw_state.h"
#include "kit/image_table.h"
#include "kit/kit.h"
#include "kit/raster_clip.h"
#include "kit/raster_span.h"

namespace {

// Along one axis: the box [boxBegin, boxEnd) shows [src, src + size) of an image `full` long,
// so the image spans boxBegin - trunc(f x src) to boxBegin + trunc(f x (full - src)) with
// f = (boxEnd - boxBegin) / size. Integer division cuts toward zero, as trunc does.
PixelRange ImagePlacement(int64_t boxBegin, int64_t boxEnd, int64_t src, int64_t size,
                          int64_t full) {
    const int64_t boxSize = boxEnd - boxBegin;
    return {boxBegin - boxSize * src / size, boxBegin + boxSize * (full - src) / size};
}

// For each drawn pixel along one axis, the texel(s) it samples. Pixel p's centre lies at
// image coordinate u = (p + 1/2 - placement.begin) x full / placement size, texel k's centre
// at k + 1/2. Nearest takes texel floor(u); bilinear mixes texels floor(u - 1/2) and the next
// one, the next weighing frac(u - 1/2) in 256ths. Texels beyond the image repeat its edge.
struct AxisSamples {
    std::vector<int64_t> first;
    std::vector<int64_t> second;
    std::vector<uint32_t> secondWeight;  // 0..255
};

AxisSamples SampleAxis(PixelRange placement, PixelRange drawn, int64_t full, bool bilinear) {
    AxisSamples samples;
    const int64_t span = placement.Size();
    for (int64_t p = drawn.begin; p < drawn.end; ++p) {
        const int64_t u256 = (2 * (p - placement.begin) + 1) * full * 256 / (2 * span);
        const int64_t t = bilinear ? u256 - 128 : u256;
        const int64_t texel = t >> 8;  // floor, also below 0
        samples.first.push_back(std::clamp<int64_t>(texel, 0, full - 1));
        samples.second.push_back(std::clamp<int64_t>(texel + 1, 0, full - 1));
        samples.secondWeight.push_back(bilinear ? static_cast<uint32_t>(t & 255) : 0);
    }
    return samples;
}

struct Texel {
    uint16_t colour;
    uint32_t opacity;
    uint32_t weight;  // of 65536
};

// Mixes four texels. Colours are weighted by opacity too, so that a see-through texel (the
// key colour) lends no colour to its neighbours; the opacity is the weighted mean.
void MixTexels(const Texel (&t)[4], uint16_t& colour, uint8_t& opacity) {
    const auto channel = [&t](uint32_t (*level)(uint16_t), bool byOpacity) {
        uint64_t sum = 0;
        uint64_t total = 0;
        for (const Texel& texel : t) {
            const uint64_t w = uint64_t{texel.weight} * (byOpacity ? texel.opacity : 1);
            sum += w * level(texel.colour);
            total += w;
        }
        return static_cast<uint32_t>((sum + total / 2) / total);
    };
    const bool sameOpacity = t[0].opacity == t[1].opacity && t[0].opacity == t[2].opacity &&
                             t[0].opacity == t[3].opacity;
    uint64_t opacitySum = 0;
    for (const Texel& texel : t) opacitySum += uint64_t{texel.weight} * texel.opacity;
    opacity = static_cast<uint8_t>((opacitySum + 32768) >> 16);
    colour = 0;
    if (opacitySum == 0) return;
    colour = Pack565(channel(Red565, !sameOpacity), channel(Green565, !sameOpacity),
                     channel(Blue565, !sameOpacity));
}

struct StretchJob {
    const KitImage& image;
    const uint8_t* opacity;
    AxisSamples columns;
    AxisSamples rows;
};

void SampleRowNearest(const StretchJob& job, size_t row, uint16_t* colour, uint8_t* opacity) {
    const int64_t base = job.rows.first[row] * job.image.width;
    for (size_t i = 0; i < job.columns.first.size(); ++i) {
        colour[i] = job.image.colour[base + job.columns.first[i]];
        opacity[i] = job.opacity[base + job.columns.first[i]];
    }
}

void SampleRowBilinear(const StretchJob& job, size_t row, uint16_t* colour, uint8_t* opacity) {
    const int64_t top = job.rows.first[row] * job.image.width;
    const int64_t bottom = job.rows.second[row] * job.image.width;
    const uint32_t wy = job.rows.secondWeight[row];
    for (size_t i = 0; i < job.columns.first.size(); ++i) {
        const int64_t left = job.columns.first[i];
        const int64_t right = job.columns.second[i];
        const uint32_t wx = job.columns.secondWeight[i];
        const auto texel = [&job](int64_t at, uint32_t weight) {
            return Texel{job.image.colour[at], job.opacity[at], weight};
        };
        const Texel texels[4] = {texel(top + left, (256 - wx) * (256 - wy)),
                                 texel(top + right, wx * (256 - wy)),
                                 texel(bottom + left, (256 - wx) * wy),
                                 texel(bottom + right, wx * wy)};
        MixTexels(texels, colour[i], opacity[i]);
    }
}

void DrawStretched(const KitImage& image, PixelRange boxColumns, PixelRange boxRows,
                   const ImageArea& source, bool transparent) {
    uint16_t* target = BackBufferTarget();
    const int screenWidth = BackBufferWidth();
    const PixelRange placedColumns = ImagePlacement(boxColumns.begin, boxColumns.end,
                                                    source.srcX, source.width, image.width);
    const PixelRange placedRows = ImagePlacement(boxRows.begin, boxRows.end, source.srcY,
                                                 source.height, image.height);
    const PixelRange columns = placedColumns.Within(boxColumns).Within({0, screenWidth});
    const PixelRange rows = placedRows.Within(boxRows).Within({0, BackBufferHeight()});
    if (target == nullptr || columns.Empty() || rows.Empty()) return;
    const bool bilinear = CurrentDrawState().filterMode == 1;
    const StretchJob job{image, image.Opacity(transparent).data(),
                         SampleAxis(placedColumns, columns, image.width, bilinear),
                         SampleAxis(placedRows, rows, image.height, bilinear)};
    const RowBlender blender =
        ChooseRowBlender(CurrentDrawState(), !bilinear && image.BinaryOpacity(transparent));
    const auto sampleRow = bilinear ? SampleRowBilinear : SampleRowNearest;
    const int count = static_cast<int>(columns.Size());
    std::vector<uint16_t> colour(count);
    std::vector<uint8_t> opacity(count);
    for (int64_t row = rows.begin; row < rows.end; ++row) {
        sampleRow(job, static_cast<size_t>(row - rows.begin), colour.data(), opacity.data());
        blender.Blend(target + row * screenWidth + columns.begin, colour.data(), opacity.data(),
                      count);
    }
}

}  // namespace

// A box the size of the source area is a one-to-one draw: every sample falls on a texel
// centre, in both filter modes, so the unscaled draw gives the same pixels.
int32_t BlitImageRectStretched(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t srcX,
                               int32_t srcY, int32_t width, int32_t height, int32_t image,
                               int32_t transparent) {
    const KitImage* found = FindImage(image);
    if (found == nullptr) return -1;
    if (x2 <= x1 || y2 <= y1 || width <= 0 || height <= 0) return 0;
    const ImageArea source{x1, y1, srcX, srcY, width, height};
    if (int64_t{x2} - x1 == width && int64_t{y2} - y1 == height) {
        DrawImageArea(*found, source, transparent != 0, false);
    } else {
        DrawStretched(*found, {x1, x2}, {y1, y2}, source, transparent != 0);
    }
    return 0;
}
