// Widening the 5- and 6-bit channels of an RGB565 pixel to 8 bits by repeating the top bits
// below, so 0 stays 0 and full stays 255: how a picture leaves the kit for a file or a page.
#pragma once

#include <cstdint>

#include "kit/raster_span.h"

inline uint8_t Widen5(uint32_t v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }
inline uint8_t Widen6(uint32_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

inline uint8_t Red8(uint16_t c) { return Widen5(Red565(c)); }
inline uint8_t Green8(uint16_t c) { return Widen6(Green565(c)); }
inline uint8_t Blue8(uint16_t c) { return Widen5(Blue565(c)); }
