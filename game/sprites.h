// Drawing a named sprite (game/sprite_layout.h) with the colour key on and no mirroring, as every
// sprite draw of the game does.
#pragma once

#include <cstdint>

#include "game/sprite_layout.h"
#include "kit/kit.h"

inline void DrawSprite(int32_t image, const SpriteRect& sprite, int32_t x, int32_t y) {
    BlitImageRect(x, y, sprite.x, sprite.y, sprite.width, sprite.height, image, 1, 0);
}
