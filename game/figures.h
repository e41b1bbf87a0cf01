// Figures in the large digits (the timer, the score, the bonuses, the ranking), shared by play
// and the screens, and the one way the game plays a sound.
#pragma once

#include <cstdint>

#include "kit/kit.h"

constexpr int32_t DigitPixels = 26;  // one large digit cell, and the step between places

// 1 for 0..9 (and anything below), 2 for 10..99, and so on.
int32_t DigitCount(int32_t value);

// Draws value right-aligned with its ones digit at onesX, place j 26 px left of place j - 1;
// places above the highest digit get fillerCell. A value below 0 is drawn as 0.
void DrawFigure(int32_t value, int32_t places, int32_t onesX, int32_t y, int32_t fillerCell);

// Draws value with just as many places as it has digits.
inline void DrawWholeFigure(int32_t value, int32_t onesX, int32_t y) {
    DrawFigure(value, DigitCount(value), onesX, y, 0);
}

// Every sound of the game is played once, in the background, from its start.
inline void PlaySound(int32_t sound) { PlaySoundEffect(sound, 1, 1); }
