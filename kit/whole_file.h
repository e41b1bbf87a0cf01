// Whole-file reads through the file layer, for the kit's image, sound and music loaders.
#pragma once

#include <cstdint>
#include <vector>

// Reads the whole file at path through the stream operations. False when it cannot be opened
// or read whole, or is empty.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes);
