// Whole-file reads through the file layer, for the kit's image, sound and music loaders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The most one asset may hold: a 4096 x 4096 picture compresses far below it, and the game's
// largest sound is about 140 KB. Larger files are refused before anything is allocated.
constexpr int32_t kMaxAssetBytes = 16 * 1024 * 1024;

// Reads the whole file at path through the stream operations. False when it cannot be opened
// or read whole, is empty or larger than kMaxAssetBytes; failure then says why, for the player
// ("not found", "too large", ...).
bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes, std::string& failure);
