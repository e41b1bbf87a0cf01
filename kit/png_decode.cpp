// PNG decoding with libpng's simplified reader: any PNG colour type and depth comes out as
// 8-bit RGBA, or as 8-bit RGB when the file has no alpha and no transparent colour (filling in
// an alpha of 255 for every pixel was a sixth of the game's start-up).
#include "kit/png_decode.h"

#include <png.h>

bool DecodePng(const std::vector<uint8_t>& bytes, DecodedPicture& picture, bool rgbaOnly) {
    picture = DecodedPicture{};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxPictureSide ||
        image.height > kMaxPictureSide) {
        png_image_free(&image);
        return false;
    }
    const bool opaque = (image.format & PNG_FORMAT_FLAG_ALPHA) == 0 && !rgbaOnly;
    image.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // libpng writes every byte, so the buffer is left as allocated.
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[PNG_IMAGE_SIZE(image)]);
    if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr)) {
        png_image_free(&image);  // a no-op when libpng has already freed it
        return false;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.channels = opaque ? 3 : 4;
    picture.pixels = std::move(pixels);
    return true;
}
