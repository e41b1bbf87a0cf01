// PNG decoding from bytes in memory into 8-bit RGB or RGBA.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct DecodedPicture {
    int width = 0;
    int height = 0;
    int channels = 4;                   // 4: RGBA, not premultiplied; 3: RGB, every pixel opaque
    std::unique_ptr<uint8_t[]> pixels;  // channels bytes a pixel, row after row
    int RowBytes() const { return width * channels; }
};

// False (and an empty picture) when the bytes are not a whole, valid PNG or the picture is
// larger than kMaxPictureSide on a side.
// A picture without alpha or a transparent colour comes out as RGB unless rgbaOnly is set.
bool DecodePng(const std::vector<uint8_t>& bytes, DecodedPicture& picture, bool rgbaOnly = false);

constexpr int kMaxPictureSide = 4096;
