// Figures in the large digits.
#include "game/figures.h"

#include "game/game_state.h"

int32_t DigitCount(int32_t value) {
    int32_t count = 1;
    // power is 64-bit so that it can pass the largest int32_t and end the loop for ten-digit
    // values.
    for (int64_t power = 10; power <= value; power *= 10) ++count;
    return count;
}

void DrawFigure(int32_t value, int32_t places, int32_t onesX, int32_t y, int32_t fillerCell) {
    int32_t rest = value < 0 ? 0 : value;
    int32_t digits = DigitCount(rest);
    // With fewer places than digits the high digits are dropped: 1234 in 3 places shows 234.
    for (int32_t place = 0; place < places; ++place) {
        int32_t cell = place < digits ? rest % 10 : fillerCell;
        rest /= 10;
        BlitImage(onesX - DigitPixels * place, y, game.imgNum2[cell], 1);
    }
}
