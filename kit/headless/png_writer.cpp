// Saving a presented RGB565 picture as an 8-bit RGB PNG with libpng's writer.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "kit/colour_widen.h"
#include "kit/headless/headless.h"

namespace {

// The caller's rgb buffer must hold width x 3 bytes; pixel 2, for example, fills bytes 6 to 8.
void ExpandRow(const uint16_t* row, int width, uint8_t* rgb) {
    for (int x = 0; x < width; ++x) {
        rgb[x * 3 + 0] = Red8(row[x]);
        rgb[x * 3 + 1] = Green8(row[x]);
        rgb[x * 3 + 2] = Blue8(row[x]);
    }
}

// Closes the file if SavePictureAsPng is left before its own fclose.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// The row buffer lives outside the libpng calls, since an error in them long-jumps back here.
bool WritePng(FILE* file, const uint16_t* pixels, int width, int height, uint8_t* rgb) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error in any later call returns here with setjmp non-zero, so this one branch frees
    // both structs for every failure.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Widening y first keeps the row offset from overflowing int on large pictures.
        ExpandRow(pixels + static_cast<size_t>(y) * width, width, rgb);
        png_write_row(png, rgb);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool SavePictureAsPng(const std::string& path, const uint16_t* pixels, int width, int height) {
    if (pixels == nullptr || width <= 0 || height <= 0) return false;
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    // One row's buffer is reused for the whole picture.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * 3);
    const bool written = WritePng(file.get(), pixels, width, height, rgb.data());
    // Closing flushes buffered bytes, so a full disk may show only here. release() prevents a
    // second close, and fclose stands first so that it runs even when written is false.
    return std::fclose(file.release()) == 0 && written;
}
