// Turning rows of 8-bit RGBA or RGB pixels into the kit's form: RGB565 colours and opacity planes.
#pragma once

#include <cstdint>

// What a converted row held, gathered over rows.
struct RowFindings {
    bool keyed = false;      // some pixel has the key colour
    bool nonBinary = false;  // some alpha is neither 0 nor 255
};

// count pixels of channels bytes (4: RGBA, 3: RGB, opaque) into colours, the file's alphas
// (plain) and the alphas with key-coloured pixels at 0 (keyed). keyRgb is
// red | green << 8 | blue << 16, or a value above 0xFFFFFF when no key is set.
void ConvertPixelRow(const uint8_t* pixels, int channels, int count, uint32_t keyRgb,
                     uint16_t* colour, uint8_t* plain, uint8_t* keyed, RowFindings& findings);
