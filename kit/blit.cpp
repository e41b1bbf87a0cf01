// Unscaled image draws: an area of an image one pixel per pixel, optionally mirrored, clipped
// once to the image and the screen, then blended row by row.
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

}  // namespace

void DrawImageArea(const KitImage& image, const ImageArea& area, bool transparent,
                   bool mirrored) {
    uint16_t* target = BackBufferTarget();
    const int screenWidth = BackBufferWidth();
    const PixelRange columns = AreaColumns(image, area, mirrored).Within({0, screenWidth});
    const PixelRange rows = AreaRows(image, area).Within({0, BackBufferHeight()});
    if (target == nullptr || area.width <= 0 || area.height <= 0 || columns.Empty() ||
        rows.Empty()) {
        return;
    }
    const RowBlender blender =
        ChooseRowBlender(CurrentDrawState(), image.BinaryOpacity(transparent));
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
        const int64_t last = sourceRow * image.width + area.srcX + area.width - 1 -
                             (columns.begin - area.x);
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
    DrawImageArea(*found, {x, y, srcX, srcY, width, height}, transparent != 0, mirrored != 0);
    return 0;
}

int32_t BlitImage(int32_t x, int32_t y, int32_t image, int32_t transparent) {
    const KitImage* found = FindImage(image);
    if (found == nullptr) return -1;
    DrawImageArea(*found, {x, y, 0, 0, found->width, found->height}, transparent != 0, false);
    return 0;
}
