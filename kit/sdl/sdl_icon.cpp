// The window icon: resource 101 is a PNG embedded in the program at build time (empty when the
// program was built without one), decoded with libpng and handed to SDL.
#include <png.h>

#include <cstddef>
#include <vector>

#include "kit/sdl/sdl_parts.h"

extern const unsigned char kIcon101Png[];
extern const size_t kIcon101PngSize;

namespace {

constexpr int kIconResource = 101;

// RGBA pixels of the embedded PNG; false when there is none or it does not decode.
bool DecodeIcon(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (kIcon101PngSize == 0) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, kIcon101Png, kIcon101PngSize)) return false;
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

}  // namespace

void SetIconFromResource(SDL_Window* window, int id) {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (id != kIconResource || !DecodeIcon(rgba, width, height)) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}
