"""The digit strips: large 26 x 26 cells (Num2.png) and small 13 x 13 cells (S_num.png), 0-9, minus, plus.
Both are light with a dark outline, since the game tints them."""
import numpy as np

import draw
import layout
import palette as P
import pixelfont
import sheets


def large_glyph(name):
    # The rounded 9 x 11 design at 2x: 18 x 22, with the outline and drop shadow 21 x 25.
    mask = pixelfont.scale_mask(pixelfont.large_digit_mask(name), 2)
    img = draw.outlined(mask, P.TINT_RAMP, shadow=P.INK)
    # A bright rim on the top edge of every stroke gives the figures a raised look.
    m = np.pad(mask, ((1, 2), (1, 2)))
    draw.paint(img, m & ~draw.shift(m, 0, 1), P.PURE_WHITE)
    return img


def small_glyph(name):
    # 7 x 10 plus the outline and the drop shadow fills the 13 x 13 cell to its last row.
    mask = pixelfont.popup_digit_mask(name)
    return draw.outlined(mask, [P.PURE_WHITE, P.WHITE, P.PALE, P.MIST], shadow=P.INK)


def num2():
    parts = {f"large_{g}": sheets.fit(f"large_{g}", large_glyph(g), margin=0)
             for g in layout.DIGIT_GLYPHS}
    return sheets.assemble("Num2.png", parts)


def s_num():
    parts = {f"small_{g}": sheets.fit(f"small_{g}", small_glyph(g), margin=0)
             for g in layout.DIGIT_GLYPHS}
    return sheets.assemble("S_num.png", parts)
