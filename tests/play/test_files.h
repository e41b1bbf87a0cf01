// Tiny picture and sound files for the play tests: flat-coloured sprite sheets whose pixels
// tell which sprite was drawn, and a short silent-ish sound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture as 0xRRGGBB values, row after row.
struct TestPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

TestPicture MakePicture(int width, int height, uint32_t fill);
void FillRect(TestPicture& picture, int x, int y, int width, int height, uint32_t colour);

// Writes an 8-bit truecolour PNG (stored, uncompressed deflate). False when it cannot write.
bool WritePng(const std::string& path, const TestPicture& picture);
// Writes a 16-bit mono PCM WAV of the given length.
bool WriteWav(const std::string& path, int milliseconds);
