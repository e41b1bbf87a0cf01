// Images made from pixels in memory, keyed as a loaded picture file would be.
#pragma once

#include <cstdint>

// A width x height image from 8-bit RGBA pixels (row after row), taking the colour key in
// force now. A handle, or -1 when a side is not positive.
int32_t AddImageFromPixels(int width, int height, const uint8_t* rgba);
