// The window icon: resource 101 is a PNG embedded in the program at build time (empty when the
// program was built without one), decoded like any picture and handed to SDL.
#include <cstddef>
#include <vector>

#include "kit/png_decode.h"
#include "kit/sdl/sdl_parts.h"

extern const unsigned char kIcon101Png[];
extern const size_t kIcon101PngSize;

namespace {
constexpr int kIconResource = 101;
}

void SetIconFromResource(SDL_Window* window, int id) {
    if (id != kIconResource || kIcon101PngSize == 0) return;
    DecodedPicture icon;
    if (!DecodePng({kIcon101Png, kIcon101Png + kIcon101PngSize}, icon, true)) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.get(), icon.width, icon.height, 32, icon.RowBytes(), SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}
