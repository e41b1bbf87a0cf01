// The 16-bit back buffer every draw lands in, and the frame operations that clear and select it.
#include "kit/back_buffer.h"

#include <algorithm>
#include <vector>

#include "kit/kit.h"

namespace {
std::vector<uint16_t> pixels;
int width = 0;
int height = 0;
bool skipped = false;
}  // namespace

void CreateBackBuffer(int newWidth, int newHeight) {
    width = std::max(newWidth, 0);
    height = std::max(newHeight, 0);
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

const uint16_t* BackBufferPixels() { return pixels.empty() ? nullptr : pixels.data(); }
uint16_t* BackBufferTarget() { return pixels.empty() ? nullptr : pixels.data(); }
int BackBufferWidth() { return width; }
int BackBufferHeight() { return height; }

void SkipDrawing(bool skip) { skipped = skip; }

bool DrawingSkipped() { return skipped; }

int32_t ClearBackBuffer() {
    if (skipped) return 0;
    std::fill(pixels.begin(), pixels.end(), uint16_t{0});
    return 0;
}

// There is one draw target, so selecting it only confirms it.
int32_t SelectBackBuffer() { return 0; }
