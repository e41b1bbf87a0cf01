// raster_preview: draws one frame of sample draws (every blend mode, tint, stretching both ways,
// boxes) on the kit's back buffer and writes it as a PNG to look at, by default
// /tmp/raster_preview.png (or the path given).
#include <cstdio>

#include "bench/kit/bench_scenes.h"
#include "kit/back_buffer.h"
#include "kit/headless/headless.h"
#include "kit/images.h"
#include "kit/kit.h"

namespace {

void DrawSprites(int32_t sprite) {
    const int32_t modes[] = {BlendNone, BlendAlpha, BlendAdd, BlendSub};
    for (int m = 0; m < 4; ++m) {
        SetBlendState(modes[m], 160);
        BlitImage(20 + 40 * m, 30, sprite, 1);
        SetTintColor(255, 120, 60);
        BlitImage(20 + 40 * m, 80, sprite, 1);
        SetTintColor(255, 255, 255);
    }
    SetBlendState(BlendNone, 0);
    BlitImageRect(190, 30, 0, 0, 15, 40, sprite, 1, 0);                       // the left half only
    BlitImageRect(215, 30, 0, 0, kSpriteWidth, kSpriteHeight, sprite, 1, 1);  // mirrored
}

void DrawStretched(int32_t sprite) {
    for (int filter = 0; filter < 2; ++filter) {
        SetFilterMode(filter);
        const int x = 20 + 130 * filter;
        BlitImageRectStretched(x, 140, x + 90, 260, 0, 0, kSpriteWidth, kSpriteHeight, sprite, 1);
        BlitImageRectStretched(x + 95, 140, x + 110, 160, 0, 0, kSpriteWidth, kSpriteHeight, sprite,
                               1);
        // the mouth area only, four times: its neighbours blend into the edges when bilinear
        BlitImageRectStretched(x + 95, 180, x + 127, 204, 8, 20, 16, 12, sprite, 1);
    }
}

void DrawBoxes() {
    SetBlendState(BlendAlpha, 128);
    FillBox(280, 140, 350, 200, PackColor(255, 255, 255), 1);
    SetTintColor(255, 0, 0);
    FillBox(300, 180, 340, 240, PackColor(255, 255, 255), 1);
    SetTintColor(255, 255, 255);
    SetBlendState(BlendNone, 0);
    FillBox(280, 260, 350, 340, PackColor(244, 244, 244), 0);
    FillBox(-10, 300, 20, 400, PackColor(255, 205, 117), 1);  // clipped at two edges
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "/tmp/raster_preview.png";
    CreateBackBuffer(kScreenSide, kScreenSide);
    ResetDrawingState();
    SetColorKey(0, 255, 0);
    const int32_t background =
        AddImageFromPixels(kScreenSide, kScreenSide, BackgroundRgba().data());
    const int32_t sprite = AddImageFromPixels(kSpriteWidth, kSpriteHeight, SpriteRgba().data());
    BlitImage(0, 0, background, 1);
    DrawSprites(sprite);
    DrawStretched(sprite);
    DrawBoxes();
    if (!SavePictureAsPng(path, BackBufferPixels(), BackBufferWidth(), BackBufferHeight())) {
        std::fprintf(stderr, "raster_preview: cannot write %s\n", path);
        return 1;
    }
    std::printf("%s\n", path);
    return 0;
}
