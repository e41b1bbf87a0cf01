// A small pixel font for what the kit writes over the game's picture (the pause panel and its
// marks): capital letters, digits and the signs key names use, 5 x 7 pixels each, drawn `scale`
// times their size so that they look as chunky as the game's own lettering.
#pragma once

#include <cstdint>
#include <string_view>

// An RGB565 picture, row after row; pixels outside it are not drawn.
struct PixelCanvas {
    uint16_t* pixels;
    int width;
    int height;

    void Put(int x, int y, uint16_t colour) const {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[y * width + x] = colour;
    }
};

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// The width `text` takes: one glyph and a one-pixel gap per character, times scale, less the
// last gap.
int PixelTextWidth(std::string_view text, int scale);

// Writes the text with its top-left corner at (left, top). Small letters are drawn as capitals;
// a character the font lacks is drawn as a hollow box. Returns the width it took.
int DrawPixelText(const PixelCanvas& canvas, int left, int top, std::string_view text, int scale,
                  uint16_t colour);
