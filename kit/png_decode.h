// PNG decoding from bytes in memory into 8-bit RGBA.
#pragma once

#include <cstdint>
#include <vector>

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // 4 bytes a pixel, row after row, not premultiplied
};

// False (and an empty picture) when the bytes are not a whole, valid PNG or the picture is
// larger than kMaxPictureSide on a side.
bool DecodePng(const std::vector<uint8_t>& bytes, RgbaPicture& picture);

constexpr int kMaxPictureSide = 4096;
