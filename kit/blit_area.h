// The one-to-one image draw that BlitImage, BlitImageRect and unscaled stretched draws share.
#pragma once

#include <cstdint>

struct KitImage;

// The width x height area of the image at (srcX, srcY), drawn with that corner at (x, y).
struct ImageArea {
    int64_t x = 0;
    int64_t y = 0;
    int64_t srcX = 0;
    int64_t srcY = 0;
    int64_t width = 0;
    int64_t height = 0;
};

// Draws the part of the area that lies inside the image, clipped to the screen, under the
// current blend state and tint; mirrored flips it left to right.
void DrawImageArea(const KitImage& image, const ImageArea& area, bool transparent, bool mirrored);
