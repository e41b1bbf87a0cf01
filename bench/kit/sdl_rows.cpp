// SDL2's side of each benchmark row: the same jobs on RGB565 surfaces, with SDL's surface
// blitter (colour key, alpha mod, colour mod) and its software renderer for scaling and boxes.
// Keyed blits run twice: plain ("sdl") and with RLE acceleration ("sdl_rle"), SDL's best
// setting for keyed surfaces, which encodes the opaque runs once before the first blit.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/kit/bench_scenes.h"

namespace {

SDL_Surface* Rgb565Surface(int width, int height, const std::vector<uint8_t>& rgba, bool keyed) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SDL_PIXELFORMAT_RGB565);
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<Uint16*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            row[x] = static_cast<Uint16>(SDL_MapRGB(surface->format, p[0], p[1], p[2]));
        }
    }
    SDL_UnlockSurface(surface);
    if (keyed) SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 0, 255, 0));
    return surface;
}

struct SdlScene {
    SDL_Surface* screen;
    SDL_Surface* background;
    SDL_Surface* backgroundRle;
    SDL_Renderer* renderer;
};

SDL_Surface* WithRle(SDL_Surface* surface) {
    SDL_SetSurfaceRLE(surface, 1);
    return surface;
}

const SdlScene& Scene() {
    static const SdlScene scene = [] {
        SDL_Surface* screen = Rgb565Surface(kScreenSide, kScreenSide, BackgroundRgba(), false);
        return SdlScene{screen, Rgb565Surface(kScreenSide, kScreenSide, BackgroundRgba(), true),
                        WithRle(Rgb565Surface(kScreenSide, kScreenSide, BackgroundRgba(), true)),
                        SDL_CreateSoftwareRenderer(screen)};
    }();
    return scene;
}

SDL_Surface* Sprite() { return Rgb565Surface(kSpriteWidth, kSpriteHeight, SpriteRgba(), true); }

void BlitLoop(benchmark::State& state, SDL_Surface* source, int x, int y) {
    const SdlScene& scene = Scene();
    for (auto _ : state) {
        SDL_Rect at{x, y, 0, 0};
        SDL_BlitSurface(source, nullptr, scene.screen, &at);
        benchmark::ClobberMemory();
    }
}

void Background(benchmark::State& state) { BlitLoop(state, Scene().background, 0, 0); }
void BackgroundRle(benchmark::State& state) { BlitLoop(state, Scene().backgroundRle, 0, 0); }

// The sprite with the surface's blend mode, alpha mod and colour mod; the defaults (no
// blend, 255, white) leave SDL its plain keyed blitter.
void SpriteLoop(benchmark::State& state, bool rle, SDL_BlendMode mode, Uint8 alpha,
                SDL_Color tint) {
    SDL_Surface* sprite = Sprite();
    SDL_SetSurfaceRLE(sprite, rle ? 1 : 0);
    SDL_SetSurfaceBlendMode(sprite, mode);
    SDL_SetSurfaceAlphaMod(sprite, alpha);
    SDL_SetSurfaceColorMod(sprite, tint.r, tint.g, tint.b);
    BlitLoop(state, sprite, 165, 160);
    SDL_FreeSurface(sprite);
}

constexpr SDL_Color kWhite{255, 255, 255, 255};

template <bool kRle>
void SpriteKeyed(benchmark::State& state) {
    SpriteLoop(state, kRle, SDL_BLENDMODE_NONE, 255, kWhite);
}

template <bool kRle>
void SpriteAlphaTint(benchmark::State& state) {
    SpriteLoop(state, kRle, SDL_BLENDMODE_BLEND, 150, {255, 200, 100, 255});
}

template <bool kRle>
void SpriteAdd(benchmark::State& state) {
    SpriteLoop(state, kRle, SDL_BLENDMODE_ADD, 200, kWhite);
}

// SDL2's surface blitter has no subtractive mode; modulate (target = source x target), the
// nearest job of one multiply per channel, stands in for it.
template <bool kRle>
void SpriteSub(benchmark::State& state) {
    SpriteLoop(state, kRle, SDL_BLENDMODE_MOD, 200, kWhite);
}

void Stretched(benchmark::State& state) {
    const SdlScene& scene = Scene();
    SDL_Surface* sprite = Sprite();
    SDL_Texture* texture = SDL_CreateTextureFromSurface(scene.renderer, sprite);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const SDL_Rect box{150, 150, 45, 60};
    for (auto _ : state) {
        SDL_RenderCopy(scene.renderer, texture, nullptr, &box);
        SDL_RenderFlush(scene.renderer);
        benchmark::ClobberMemory();
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(sprite);
}

void FillAlpha(benchmark::State& state) {
    const SdlScene& scene = Scene();
    SDL_SetRenderDrawBlendMode(scene.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(scene.renderer, 0, 0, 0, 128);
    for (auto _ : state) {
        SDL_RenderFillRect(scene.renderer, nullptr);
        SDL_RenderFlush(scene.renderer);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(Background)->Name("background/sdl")->Unit(benchmark::kMicrosecond);
BENCHMARK(BackgroundRle)->Name("background/sdl_rle")->Unit(benchmark::kMicrosecond);
BENCHMARK(SpriteKeyed<false>)->Name("sprite_keyed/sdl")->Unit(benchmark::kMicrosecond);
BENCHMARK(SpriteKeyed<true>)->Name("sprite_keyed/sdl_rle")->Unit(benchmark::kMicrosecond);
BENCHMARK(SpriteAlphaTint<false>)->Name("sprite_alpha_tint/sdl")->Unit(benchmark::kMicrosecond);
BENCHMARK(SpriteAlphaTint<true>)->Name("sprite_alpha_tint/sdl_rle")->Unit(benchmark::kMicrosecond);
BENCHMARK(SpriteAdd<false>)->Name("sprite_add/sdl")->Unit(benchmark::kMicrosecond);
BENCHMARK(SpriteAdd<true>)->Name("sprite_add/sdl_rle")->Unit(benchmark::kMicrosecond);
BENCHMARK(SpriteSub<false>)->Name("sprite_sub/sdl")->Unit(benchmark::kMicrosecond);
BENCHMARK(SpriteSub<true>)->Name("sprite_sub/sdl_rle")->Unit(benchmark::kMicrosecond);
BENCHMARK(Stretched)->Name("sprite_stretched_bilinear/sdl")->Unit(benchmark::kMicrosecond);
BENCHMARK(FillAlpha)->Name("fill_screen_alpha/sdl")->Unit(benchmark::kMicrosecond);
