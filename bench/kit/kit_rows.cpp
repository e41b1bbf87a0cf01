// The kit's side of each benchmark row: the game's kinds of draw on the 360 x 360 back buffer.
#include <benchmark/benchmark.h>

#include "bench/kit/bench_scenes.h"
#include "kit/back_buffer.h"
#include "kit/images.h"
#include "kit/kit.h"

namespace {

struct KitScene {
    int32_t background;
    int32_t sprite;
};

// Built on the first call and kept for the rest of the process. Run calls it ahead of its timing
// loop, so no row's time includes the set-up. The pixel vectors are temporaries that live just
// until their AddImageFromPixels call has returned.
const KitScene& Scene() {
    static const KitScene scene = [] {
        CreateBackBuffer(kScreenSide, kScreenSide);
        SetColorKey(0, 255, 0);
        return KitScene{AddImageFromPixels(kScreenSide, kScreenSide, BackgroundRgba().data()),
                        AddImageFromPixels(kSpriteWidth, kSpriteHeight, SpriteRgba().data())};
    }();
    return scene;
}

// What a row changes in the drawing state; a row that names just mode and param, such as
// {BlendAdd, 200}, keeps the white tint.
struct Look {
    int32_t mode = BlendNone;
    int32_t param = 0;
    int32_t tint[3] = {255, 255, 255};
};

// Draws over the background under the look, as often as the benchmark asks.
template <class Draw>
void Run(benchmark::State& state, const Look& look, Draw draw) {
    const KitScene& scene = Scene();
    // Comes before the background blit, so that blit doesn't depend on the state left by earlier
    // drawing.
    ResetDrawingState();
    // Drawn once, not per iteration: blended rows go on working over their own earlier output, so
    // FillAlpha's second pass darkens an already darkened screen.
    BlitImage(0, 0, scene.background, 1);
    SetBlendState(look.mode, look.param);
    SetTintColor(look.tint[0], look.tint[1], look.tint[2]);
    SetFilterMode(1);
    for (auto _ : state) {
        draw(scene);
        // Makes the compiler treat the pixels as read, so it can't drop the draw's writes.
        benchmark::ClobberMemory();
    }
    ResetDrawingState();
}

// Centred: (360 - 30) / 2 = 165 and (360 - 40) / 2 = 160, the same spot as in the SDL rows.
void SpriteAt(const KitScene& scene) { BlitImage(165, 160, scene.sprite, 1); }

void Background(benchmark::State& state) {
    Run(state, {}, [](const KitScene& scene) { BlitImage(0, 0, scene.background, 1); });
}

void Sprite(benchmark::State& state) { Run(state, {}, SpriteAt); }

void SpriteAlphaTint(benchmark::State& state) {
    Run(state, {BlendAlpha, 150, {255, 200, 100}}, SpriteAt);
}

void SpriteAdd(benchmark::State& state) { Run(state, {BlendAdd, 200}, SpriteAt); }

void SpriteSub(benchmark::State& state) { Run(state, {BlendSub, 200}, SpriteAt); }

// 30 x 40 to 45 x 60: one and a half times, bilinear.
void Stretched(benchmark::State& state) {
    Run(state, {}, [](const KitScene& scene) {
        BlitImageRectStretched(150, 150, 195, 210, 0, 0, kSpriteWidth, kSpriteHeight, scene.sprite,
                               1);
    });
}

void FillAlpha(benchmark::State& state) {
    Run(state, {BlendAlpha, 128},
        [](const KitScene&) { FillBox(0, 0, kScreenSide, kScreenSide, PackColor(0, 0, 0), 1); });
}

}  // namespace

// The part before the slash matches the name in sdl_rows.cpp, which pairs the two sides of a row;
// rename both together.
BENCHMARK(Background)->Name("background/kit")->Unit(benchmark::kMicrosecond);
BENCHMARK(Sprite)->Name("sprite_keyed/kit")->Unit(benchmark::kMicrosecond);
BENCHMARK(SpriteAlphaTint)->Name("sprite_alpha_tint/kit")->Unit(benchmark::kMicrosecond);
BENCHMARK(SpriteAdd)->Name("sprite_add/kit")->Unit(benchmark::kMicrosecond);
BENCHMARK(SpriteSub)->Name("sprite_sub/kit")->Unit(benchmark::kMicrosecond);
BENCHMARK(Stretched)->Name("sprite_stretched_bilinear/kit")->Unit(benchmark::kMicrosecond);
BENCHMARK(FillAlpha)->Name("fill_screen_alpha/kit")->Unit(benchmark::kMicrosecond);
