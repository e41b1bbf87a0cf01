// PNG decoding with libpng's simplified reader: any PNG colour type and depth comes out as
// 8-bit RGBA (alpha 255 where the file has none).
#include "kit/png_decode.h"

#include <png.h>

bool DecodePng(const std::vector<uint8_t>& bytes, RgbaPicture& picture) {
    picture = RgbaPicture{};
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
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);  // a no-op when libpng has already freed it
        return false;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba = std::move(rgba);
    return true;
}
