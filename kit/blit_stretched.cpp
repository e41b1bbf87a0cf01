// Scaled image draws. The whole image is scaled by the factors of the source area and placed so
// that the area fills the box; that placement is clipped to the box, so bilinear sampling
// blends the image pixels next to the area into its edges.
#include <initializer_list>
#include <vector>

#include "kit/back_buffer.h"
#include "kit/blit_area.h"
#include "kit/draw_state.h"
#include "kit/image_table.h"
#include "kit/kit.h"
#include "kit/raster_clip.h"
#include "kit/raster_span.h"
#include "kit/stretch_sampling.h"

namespace {

// Along one axis: the box [boxBegin, boxEnd) shows [src, src + size) of an image `full` long,
// so the image spans boxBegin - trunc(f x src) to boxBegin + trunc(f x (full - src)) with
// f = (boxEnd - boxBegin) / size. Integer division cuts toward zero, as trunc does.
PixelRange ImagePlacement(int64_t boxBegin, int64_t boxEnd, int64_t src, int64_t size,
                          int64_t full) {
    const int64_t boxSize = boxEnd - boxBegin;
    return {boxBegin - boxSize * src / size, boxBegin + boxSize * (full - src) / size};
}

void DrawStretched(const KitImage& image, PixelRange boxColumns, PixelRange boxRows,
                   const ImageArea& source, bool transparent) {
    uint16_t* target = BackBufferTarget();
    const int screenWidth = BackBufferWidth();
    const PixelRange placedColumns =
        ImagePlacement(boxColumns.begin, boxColumns.end, source.srcX, source.width, image.width);
    const PixelRange placedRows =
        ImagePlacement(boxRows.begin, boxRows.end, source.srcY, source.height, image.height);
    const PixelRange columns = placedColumns.Within(boxColumns).Within({0, screenWidth});
    const PixelRange rows = placedRows.Within(boxRows).Within({0, BackBufferHeight()});
    if (target == nullptr || columns.Empty() || rows.Empty()) return;
    const bool bilinear = CurrentDrawState().filterMode == 1;
    StretchSampler sampler(image, transparent, bilinear,
                           SampleAxis(placedColumns, columns, image.width, bilinear),
                           SampleAxis(placedRows, rows, image.height, bilinear));
    const RowBlender blender = ChooseRowBlender(CurrentDrawState());
    const int count = static_cast<int>(columns.Size());
    std::vector<uint16_t> colour(count);
    std::vector<uint8_t> opacity(count);
    for (int64_t row = rows.begin; row < rows.end; ++row) {
        sampler.SampleRow(static_cast<size_t>(row - rows.begin), colour.data(), opacity.data());
        blender.Blend(target + row * screenWidth + columns.begin, colour.data(), opacity.data(),
                      count);
    }
}

// Coordinates this far out cannot be meant for a small screen; refusing them keeps the exact
// integer arithmetic of the placement and the sampling well inside 64 bits.
constexpr int64_t kFarOut = int64_t{1} << 18;

bool FarOut(std::initializer_list<int64_t> values) {
    for (int64_t v : values) {
        if (v > kFarOut || v < -kFarOut) return true;
    }
    return false;
}

}  // namespace

// A box the size of the source area is a one-to-one draw: every sample falls on a texel
// centre, in both filter modes, so the unscaled draw gives the same pixels.
int32_t BlitImageRectStretched(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t srcX,
                               int32_t srcY, int32_t width, int32_t height, int32_t image,
                               int32_t transparent) {
    const KitImage* found = FindImage(image);
    if (found == nullptr) return -1;
    if (DrawingSkipped() || !ImageHasPixels(*found)) return 0;
    if (x2 <= x1 || y2 <= y1 || width <= 0 || height <= 0) return 0;
    if (FarOut({x1, y1, x2, y2, srcX, srcY, width, height})) return 0;
    const ImageArea source{x1, y1, srcX, srcY, width, height};
    if (int64_t{x2} - x1 == width && int64_t{y2} - y1 == height) {
        DrawImageArea(*found, source, transparent != 0, false);
    } else {
        DrawStretched(*found, {x1, x2}, {y1, y2}, source, transparent != 0);
    }
    return 0;
}
