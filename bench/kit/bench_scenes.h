// The pictures the benchmarks and the preview draw: a game-sized keyed sprite and an opaque
// full-screen background, as 8-bit RGBA.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kSpriteWidth = 30;
constexpr int kSpriteHeight = 40;
constexpr int kScreenSide = 360;
constexpr uint32_t kKeyGreen = 0x00FF00;

// A round creature of several colours on key green, about a third of it see-through.
std::vector<uint8_t> SpriteRgba();
// Soft diagonal bands with a grid, no key colour anywhere.
std::vector<uint8_t> BackgroundRgba();
