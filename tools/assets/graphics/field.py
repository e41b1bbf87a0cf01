"""The play field background (Field2.png, 360 x 360): the 10 x 10 floor at (30, 20)-(330, 320) with a
subtle 30-pixel grid, its front edge, the top bar behind the timer, the bottom bar behind the score and
the four stock slots on the left margin. Also the backdrop of the briefing, result and ranking."""
import numpy as np

import draw
import palette as P
import sheets

FLOOR_X, FLOOR_Y, CELL, CELLS = 30, 20, 30, 10
STOCK_BOXES = [(4, 95 + 40 * k, 22, 119 + 40 * k) for k in range(4)]


def backdrop(img):
    """Dark surroundings with a faint diagonal weave."""
    yy, xx = np.mgrid[0:360, 0:360]
    img[:, :] = P.DEEP
    img[((xx + yy) % 8 == 0) | ((xx - yy) % 8 == 0)] = P.INK


def floor(img):
    x1, y1 = FLOOR_X + CELL * CELLS, FLOOR_Y + CELL * CELLS
    draw.rect(img, FLOOR_X - 2, FLOOR_Y - 2, x1 - FLOOR_X + 4, y1 - FLOOR_Y + 14, P.INK)
    for r in range(CELLS):
        for c in range(CELLS):
            x, y = FLOOR_X + CELL * c, FLOOR_Y + CELL * r
            draw.rect(img, x, y, CELL, CELL, P.FLOOR_B if (r + c) % 2 == 0 else P.FLOOR_A)
            draw.rect(img, x, y, CELL, 1, P.DUSK)          # the grid: a lit top and left edge,
            draw.rect(img, x, y, 1, CELL, P.DUSK)
            draw.rect(img, x + CELL - 1, y + 1, 1, CELL - 1, P.NAVY)   # a shaded right and foot
            draw.rect(img, x + 1, y + CELL - 1, CELL - 1, 1, P.NAVY)
            draw.pixels(img, ["#"], {"#": P.SLATE}, x + 2, y + 2)
    draw.frame(img, FLOOR_X - 1, FLOOR_Y - 1, x1 - FLOOR_X + 2, y1 - FLOOR_Y + 2, P.SLATE)
    # The floor slab's front edge, 10 pixels deep, with stone joints.
    draw.rect(img, FLOOR_X - 1, y1 + 1, x1 - FLOOR_X + 2, 9, P.SLATE)
    draw.rect(img, FLOOR_X - 1, y1 + 1, x1 - FLOOR_X + 2, 1, P.SILVER)
    draw.rect(img, FLOOR_X - 1, y1 + 8, x1 - FLOOR_X + 2, 2, P.DUSK)
    for x in range(FLOOR_X + 15, x1, 30):
        draw.rect(img, x, y1 + 2, 1, 6, P.DUSK)


def window(img, x, y, w, h):
    """A recessed window for a figure: a dark glass with a shaded upper edge and faint scan lines."""
    draw.rect(img, x, y, w, h, P.SLATE)
    draw.rect(img, x + 1, y + 1, w - 2, h - 2, P.INK)
    draw.rect(img, x + 2, y + 2, w - 4, h - 3, P.DEEP)
    for yy in range(y + 4, y + h - 1, 3):
        draw.rect(img, x + 2, yy, w - 4, 1, P.INK)
    draw.rect(img, x + 1, y + h - 1, w - 2, 1, P.SILVER)


def top_bar(img):
    """A plain band: falling blocks pass over it on their way in, so it carries no plaque or window
    that a block could cut in half. The timer's label brings its own plate and the digits their
    own outline, and both are drawn over the blocks."""
    draw.rect(img, 0, 0, 360, 17, P.NAVY)
    draw.rect(img, 0, 17, 360, 1, P.INK)
    draw.rect(img, 0, 0, 360, 1, P.BLUE)


def bottom_bar(img):
    draw.rect(img, 0, 331, 360, 29, P.NAVY)
    draw.rect(img, 0, 331, 360, 1, P.INK)
    draw.rect(img, 0, 332, 360, 1, P.BLUE)
    window(img, 173, 333, 165, 27)                         # the score's window


def stock_slots(img):
    stacked(img, "STOCK", 13, 24, [P.SILVER, P.SILVER, P.SLATE])
    tray = draw.panel(26, 170, P.DUSK, light=P.SLATE, dark=P.INK, radius=3)
    draw.stamp(img, tray, 0, 80)
    draw.pixels(img, ["#...#", ".#.#.", "..#.."], {"#": P.SILVER}, 11, 84)
    for (x1, y1, x2, y2) in STOCK_BOXES:
        draw.rect(img, x1 - 2, y1 - 2, x2 - x1 + 4, y2 - y1 + 4, P.INK)
        draw.rect(img, x1 - 1, y1 - 1, x2 - x1 + 2, y2 - y1 + 2, P.NAVY)
        draw.rect(img, x1, y1, x2 - x1, y2 - y1, P.DEEP)
        draw.rect(img, x1 - 1, y2 + 1, x2 - x1 + 2, 1, P.SLATE)


def stacked(img, word, cx, y, ramp):
    """A word written downward, one letter under the other, centred on column cx."""
    for ch in word:
        letter = draw.text(ch, 1, ramp, shadow=None)
        draw.stamp(img, letter, cx - letter.shape[1] // 2, y)
        y += letter.shape[0] + 1
    return y


def right_margin(img):
    # Rivets down the right margin and the game's name, a quiet frame for the field.
    for y in (30, 60, 290, 320):
        draw.pixels(img, [".#.", "#S#", ".#."], {"#": P.INK, "S": P.SLATE}, 343, y)
    stacked(img, "BRUMBLOX", 345, 100, [P.SLATE])


def build():
    img = draw.canvas(360, 360)
    backdrop(img)
    floor(img)
    top_bar(img)
    bottom_bar(img)
    stock_slots(img)
    right_margin(img)
    return sheets.assemble("Field2.png", {"field": img})
