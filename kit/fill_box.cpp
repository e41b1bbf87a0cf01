// Filled boxes (and outlines) in one colour, under the blend state and tint, clipped to the
// screen; and PackColor, the colour value they take.
#include <algorithm>

#include "kit/back_buffer.h"
#include "kit/draw_state.h"
#include "kit/kit.h"
#include "kit/raster_clip.h"
#include "kit/raster_span.h"

namespace {

struct Box {
    PixelRange columns;
    PixelRange rows;
};

// The box's colour after the tint, each 8-bit channel multiplied by tint / 255, in RGB565.
uint16_t TintedBoxColour(int32_t colour, const DrawState& state) {
    const uint32_t r = DivideBy255(((colour >> 16) & 255) * static_cast<uint32_t>(state.tintRed));
    const uint32_t g = DivideBy255(((colour >> 8) & 255) * static_cast<uint32_t>(state.tintGreen));
    const uint32_t b = DivideBy255((colour & 255) * static_cast<uint32_t>(state.tintBlue));
    return Rgb888To565(r, g, b);
}

// The blend param is the box's opacity: every pixel of the box is fully opaque, and the tint
// is already in its colour.
void FillClipped(const Box& box, uint16_t colour) {
    uint16_t* target = BackBufferTarget();
    const int screenWidth = BackBufferWidth();
    const PixelRange columns = box.columns.Within({0, screenWidth});
    const PixelRange rows = box.rows.Within({0, BackBufferHeight()});
    if (target == nullptr || columns.Empty() || rows.Empty()) return;
    DrawState untinted = CurrentDrawState();
    untinted.tintRed = untinted.tintGreen = untinted.tintBlue = 255;
    const BoxBlender blender = ChooseBoxBlender(untinted, colour);
    const int count = static_cast<int>(columns.Size());
    for (int64_t row = rows.begin; row < rows.end; ++row) {
        blender.Fill(target + row * screenWidth + columns.begin, count);
    }
}

// The outline is the box's edge pixels, each drawn once: the top and bottom rows whole, the
// left and right columns between them.
void OutlineClipped(const Box& box, uint16_t colour) {
    const PixelRange& c = box.columns;
    const PixelRange& r = box.rows;
    FillClipped({c, {r.begin, r.begin + 1}}, colour);
    if (r.Size() >= 2) FillClipped({c, {r.end - 1, r.end}}, colour);
    const PixelRange inner{r.begin + 1, r.end - 1};
    if (inner.Empty()) return;
    FillClipped({{c.begin, c.begin + 1}, inner}, colour);
    if (c.Size() >= 2) FillClipped({{c.end - 1, c.end}, inner}, colour);
}

}  // namespace

// (r, g, b) as 0xRRGGBB, each channel clamped to 0..255.
int32_t PackColor(int32_t r, int32_t g, int32_t b) {
    return std::clamp(r, 0, 255) << 16 | std::clamp(g, 0, 255) << 8 | std::clamp(b, 0, 255);
}

// The pixels from (x1, y1) up to but not including (x2, y2); nothing when x2 <= x1 or
// y2 <= y1. filled = 0 draws only the box's one-pixel outline.
int32_t FillBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t filled) {
    if (DrawingSkipped()) return 0;
    const Box box{{x1, x2}, {y1, y2}};
    if (box.columns.Empty() || box.rows.Empty()) return 0;
    const uint16_t tinted = TintedBoxColour(colour, CurrentDrawState());
    if (filled != 0) {
        FillClipped(box, tinted);
    } else {
        OutlineClipped(box, tinted);
    }
    return 0;
}
