// Procedural pictures for the benchmarks and the preview.
#include "bench/kit/bench_scenes.h"

namespace {

// Computes two test pictures pixel by pixel, with no image files. Both walk rows from the top and
// append four bytes per pixel through Put, always opaque; the sprite's surroundings are marked by
// the key colour instead of alpha.
void Put(std::vector<uint8_t>& rgba, uint32_t rgb) {
    rgba.insert(rgba.end(), {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                             static_cast<uint8_t>(rgb), 255});
}

}  // namespace

std::vector<uint8_t> SpriteRgba() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kSpriteHeight; ++y) {
        for (int x = 0; x < kSpriteWidth; ++x) {
            // Doubled coordinates keep the centre between two pixels exact in integers; the + 9
            // puts the ellipse's centre four rows above the middle.
            const int dx = 2 * x - kSpriteWidth + 1;
            const int dy = 2 * y - kSpriteHeight + 9;
            const int d = dx * dx * 4 + dy * dy * 3;  // an upright ellipse
            uint32_t rgb = kKeyGreen;
            // Later tests overwrite earlier ones, so the outline survives only where d is 2300 to
            // 2799.
            if (d < 2800) rgb = 0x1A1C2C;                      // outline
            if (d < 2300) rgb = y < 18 ? 0xEF7D57 : 0xB13E53;  // body, two shades
            if (d < 2300 && y > 20 && y < 26 && x > 9 && x < 21) rgb = 0x333C57;       // mouth
            if (d < 2300 && y > 10 && y < 15 && (x == 11 || x == 18)) rgb = 0xF4F4F4;  // eyes
            Put(rgba, rgb);
        }
    }
    return rgba;
}

std::vector<uint8_t> BackgroundRgba() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kScreenSide; ++y) {
        for (int x = 0; x < kScreenSide; ++x) {
            // Diagonal bands 24 steps wide, repeating every 96: x + y = 80 gives band 3, 100 gives
            // band 0.
            const uint32_t band = static_cast<uint32_t>((x + y) / 24 % 4);
            const uint32_t base[4] = {0x29366F, 0x3B5DC9, 0x257179, 0x333C57};
            const bool grid = x % 30 == 0 || y % 30 == 20;
            Put(rgba, grid ? 0x566C86 : base[band]);
        }
    }
    return rgba;
}
