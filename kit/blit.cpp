// Unscaled image draws: an area of an image one pixel per pixel, optionally mirrored, clipped
// once to the image and the screen, then blended row by row.
#include <algorithm>
#include <cstring>
#include <vector>

#include "kit/back_buffer.h"
#include "kit/blit_area.h"
#include "kit/draw_state.h"
#include "kit/image_table.h"
#include "kit/kit.h"
#include "kit/raster_clip.h"
#include "kit/raster_span.h"

namespace {

// Screen columns of the area's columns that lie inside the image. Area column k sits at
// x + k, or at x + width - 1 - k when mirrored.
PixelRange AreaColumns(const KitImage& image, const ImageArea& area, bool mirrored) {
    const int64_t lo = std::max<int64_t>(area.srcX, 0) - area.srcX;  // first column inside
    const int64_t hi = std::min<int64_t>(area.srcX + area.width, image.width) - area.srcX;
    if (mirrored) return {area.x + area.width - hi, area.x + area.width - lo};
    return {area.x + lo, area.x + hi};
}

PixelRange AreaRows(const KitImage& image, const ImageArea& area) {
    const int64_t lo = std::max<int64_t>(area.srcY, 0) - area.srcY;
    const int64_t hi = std::min<int64_t>(area.srcY + area.height, image.height) - area.srcY;
    return {area.y + lo, area.y + hi};
}

// A plain copy of a run. The game's runs are short, so sixteen bytes at a time inline beats a
// call; the last sixteen bytes may overlap the ones before.
void CopyPixels(uint16_t* out, const uint16_t* in, int64_t count) {
    if (count < 8) {
        for (int64_t i = 0; i < count; ++i) out[i] = in[i];
        return;
    }
    if (count > 64) {
        std::memcpy(out, in, static_cast<size_t>(count) * sizeof *out);
        return;
    }
    for (int64_t i = 0; i + 8 < count; i += 8) std::memcpy(out + i, in + i, 16);
    std::memcpy(out + count - 8, in + count - 8, 16);
}

// Screen columns [columns.begin, columns.end) of a row show source columns from `first` on:
// only the parts of the source row's opaque runs inside that window are drawn.
void DrawRuns(const KitImage& image, const OpaqueRuns& runs, const RowBlender& blender,
              const ImageArea& area, PixelRange columns, PixelRange rows) {
    uint16_t* target = BackBufferTarget();
    const int screenWidth = BackBufferWidth();
    const int64_t first = area.srcX + (columns.begin - area.x);
    const int64_t last = first + columns.Size();
    if (blender.plainCopy && runs.solid && first == 0 && last == image.width &&
        image.width == screenWidth) {
        // Whole rows of a fully opaque picture as wide as the screen: one block.
        std::memcpy(target + rows.begin * screenWidth,
                    image.colour.data() + (area.srcY + rows.begin - area.y) * image.width,
                    static_cast<size_t>(rows.Size() * screenWidth) * sizeof *target);
        return;
    }
    const int64_t firstSourceRow = area.srcY + (rows.begin - area.y);
    if (blender.plainCopy && first == 0 && last == image.width) {
        // Whole source rows: every run of the rows drawn, in one pass over the runs.
        uint16_t* const origin =
            target + (rows.begin - firstSourceRow) * screenWidth + columns.begin;
        const OpaqueRun* const end = runs.runs.data() + runs.rowStart[firstSourceRow + rows.Size()];
        for (const OpaqueRun* run = runs.runs.data() + runs.rowStart[firstSourceRow]; run != end;
             ++run) {
            CopyPixels(origin + int64_t{run->row} * screenWidth + run->begin,
                       image.colour.data() + int64_t{run->row} * image.width + run->begin,
                       run->end - run->begin);
        }
        return;
    }
    for (int64_t row = rows.begin; row < rows.end; ++row) {
        const int64_t sourceRow = firstSourceRow + (row - rows.begin);
        uint16_t* out = target + row * screenWidth + columns.begin - first;
        const uint16_t* colour = image.colour.data() + sourceRow * image.width;
        const OpaqueRun* run = runs.runs.data() + runs.rowStart[sourceRow];
        const OpaqueRun* const end = runs.runs.data() + runs.rowStart[sourceRow + 1];
        for (; run != end && run->begin < last; ++run) {
            const int64_t begin = std::max<int64_t>(run->begin, first);
            const int64_t stop = std::min<int64_t>(run->end, last);
            if (begin >= stop) continue;
            if (blender.plainCopy) {
                CopyPixels(out + begin, colour + begin, stop - begin);
            } else {
                blender.BlendOpaque(out + begin, colour + begin, static_cast<int>(stop - begin));
            }
        }
    }
}

}  // namespace

void DrawImageArea(const KitImage& image, const ImageArea& area, bool transparent, bool mirrored) {
    uint16_t* target = BackBufferTarget();
    const int screenWidth = BackBufferWidth();
    const PixelRange columns = AreaColumns(image, area, mirrored).Within({0, screenWidth});
    const PixelRange rows = AreaRows(image, area).Within({0, BackBufferHeight()});
    if (target == nullptr || area.width <= 0 || area.height <= 0 || columns.Empty() ||
        rows.Empty()) {
        return;
    }
    const RowBlender blender = ChooseRowBlender(CurrentDrawState());
    const OpaqueRuns* runs = image.Runs(transparent);
    if (!mirrored && runs != nullptr && blender.opaque != nullptr) {
        DrawRuns(image, *runs, blender, area, columns, rows);
        return;
    }
    const uint8_t* opacity = image.Opacity(transparent).data();
    const int count = static_cast<int>(columns.Size());
    std::vector<uint16_t> reversedColour(mirrored ? count : 0);
    std::vector<uint8_t> reversedOpacity(mirrored ? count : 0);
    for (int64_t row = rows.begin; row < rows.end; ++row) {
        const int64_t sourceRow = area.srcY + (row - area.y);
        uint16_t* out = target + row * screenWidth + columns.begin;
        if (!mirrored) {
            const int64_t first = sourceRow * image.width + area.srcX + (columns.begin - area.x);
            blender.Blend(out, image.colour.data() + first, opacity + first, count);
            continue;
        }
        // Mirrored: screen column c shows area column width - 1 - (c - x), copied in order.
        const int64_t last =
            sourceRow * image.width + area.srcX + area.width - 1 - (columns.begin - area.x);
        for (int i = 0; i < count; ++i) {
            reversedColour[i] = image.colour[last - i];
            reversedOpacity[i] = opacity[last - i];
        }
        blender.Blend(out, reversedColour.data(), reversedOpacity.data(), count);
    }
}

int32_t BlitImageRect(int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t width,
                      int32_t height, int32_t image, int32_t transparent, int32_t mirrored) {
    const KitImage* found = FindImage(image);
    if (found == nullptr) return -1;
    if (DrawingSkipped() || !ImageHasPixels(*found)) return 0;
    DrawImageArea(*found, {x, y, srcX, srcY, width, height}, transparent != 0, mirrored != 0);
    return 0;
}

int32_t BlitImage(int32_t x, int32_t y, int32_t image, int32_t transparent) {
    const KitImage* found = FindImage(image);
    if (found == nullptr) return -1;
    if (DrawingSkipped() || !ImageHasPixels(*found)) return 0;
    DrawImageArea(*found, {x, y, 0, 0, found->width, found->height}, transparent != 0, false);
    return 0;
}
