"""The block sheet (Block3.png): five kinds of 30 x 40 block with a top face, and the landing shadow.
A block's top face fills its upper 12 rows, its front face the 28 below."""
import numpy as np

import draw
import palette as P
import sheets

W, H, TOP = 30, 40, 12


def box(top, front, edge_light, edge_dark, radius=2):
    """The outlined box: a top face and a front face, with a light top rim and a dark foot."""
    img = draw.canvas(W, H)
    outer = draw.rounded_rect_mask(W, H, radius)
    draw.paint(img, outer, P.INK)
    inner = draw.pad(draw.rounded_rect_mask(W - 2, H - 2, max(radius - 1, 0)), 1)
    top_mask = inner.copy()
    top_mask[TOP:] = False
    front_mask = inner.copy()
    front_mask[:TOP + 1] = False
    draw.paint_rows(img, top_mask, top)
    draw.paint_rows(img, front_mask, front)
    draw.rect(img, 1, TOP, W - 2, 1, P.INK)               # the edge between the faces
    draw.rect(img, 2, 1, W - 4, 1, edge_light)
    draw.rect(img, 2, H - 2, W - 4, 1, edge_dark)
    return img


CREAM = (0xFB, 0xEA, 0xEE)       # kind 1's pale pink, between white and the palette's red
BLUSH = (0xF2, 0xCF, 0xD9)
ROSE = (0xE0, 0xAE, 0xC0)


def soft():
    """Kind 1: a pale, pillowy marshmallow block: round corners, soft pink, dimples and a shine."""
    img = box([P.PURE_WHITE, P.PURE_WHITE, CREAM], [CREAM, CREAM, BLUSH, ROSE], P.PURE_WHITE, ROSE, radius=6)
    # Puffy sides: the front bulges, so its outer columns are shaded.
    draw.rect(img, 2, TOP + 3, 1, H - TOP - 8, BLUSH)
    draw.rect(img, W - 3, TOP + 3, 1, H - TOP - 8, ROSE)
    # A soft crease where the top face rolls over into the front.
    draw.rect(img, 4, TOP, W - 8, 1, ROSE)
    draw.rect(img, 2, TOP, 2, 1, P.INK)
    draw.rect(img, W - 4, TOP, 2, 1, P.INK)
    draw.pixels(img, ["#..#", ".##."], {"#": ROSE}, 9, 24)
    draw.pixels(img, ["#..#", ".##."], {"#": ROSE}, 17, 24)
    draw.pixels(img, ["##.", "#.."], {"#": P.PURE_WHITE}, 5, 16)
    draw.pixels(img, ["###"], {"#": P.PURE_WHITE}, 10, 4)
    return img


def sturdy():
    """Kind 2: a wooden crate with planks and corner braces."""
    img = box([P.YELLOW, P.YELLOW, P.PEACH], [P.PEACH, P.ORANGE, P.ORANGE], P.PURE_WHITE, P.WINE)
    for y in (5, 9):
        draw.rect(img, 2, y, W - 4, 1, P.PEACH)
    for y in (19, 26, 33):
        draw.rect(img, 2, y, W - 4, 1, P.RED)
    draw.line(img, 3, 15, 26, 36, P.RED)
    draw.line(img, 4, 15, 27, 36, P.YELLOW)
    for x in (3, 25):
        draw.rect(img, x, 14, 2, 24, P.WINE)
    for (x, y) in ((3, 15), (25, 15), (3, 35), (25, 35)):
        draw.rect(img, x, y, 2, 2, P.SILVER)
    return img


def brick():
    """Kind 3: red bricks in running bond with dark mortar."""
    img = box([P.ORANGE, P.ORANGE, P.RED], [P.RED, P.RED, P.WINE], P.PEACH, P.PLUM, radius=1)
    mortar = P.PLUM
    for row, y in enumerate(range(TOP + 1, H - 1, 6)):
        draw.rect(img, 1, y + 5, W - 2, 1, mortar)
        off = 0 if row % 2 == 0 else 7
        for x in range(off + 13, W - 1, 14):
            draw.rect(img, x, y, 1, 5, mortar)
        for x in range(1 + off, W - 2, 14):
            draw.rect(img, x + 1, y, 3, 1, P.ORANGE)        # lit upper edge of each brick
    for x in (7, 21):
        draw.rect(img, x, 2, 1, TOP - 3, P.RED)             # joints seen on the top face
    draw.rect(img, 1, H - 2, W - 2, 1, P.PLUM)
    return img


def crystal():
    """Kind 4: a cut gem block with facets and a glint."""
    img = box([P.PURE_WHITE, P.ICE, P.CYAN], [P.CYAN, P.SKY, P.SKY, P.BLUE], P.PURE_WHITE, P.NAVY, radius=3)
    gem = ["......##......",
           ".....#..#.....",
           "....#....#....",
           "...#......#...",
           "..#........#..",
           ".#..........#.",
           "#............#",
           ".#..........#.",
           "..#........#..",
           "...#......#...",
           "....#....#....",
           ".....#..#.....",
           "......##......"]
    draw.pixels(img, gem, {"#": P.ICE}, 8, 18)
    draw.line(img, 15, 19, 15, 29, P.PURE_WHITE)
    draw.line(img, 9, 24, 21, 24, P.CYAN)
    draw.line(img, 4, 14, 4, 36, P.ICE)
    draw.line(img, 25, 14, 25, 36, P.BLUE)
    draw.pixels(img, ["..#..", "..#..", "##.##", "..#..", "..#.."], {"#": P.PURE_WHITE}, 20, 14)
    draw.pixels(img, ["#.#", ".#.", "#.#"], {"#": P.PURE_WHITE}, 6, 3)
    return img


def steel():
    """Kind 5: a dark riveted steel block with a hazard band and an angry face: it reads as bad."""
    img = box([P.SLATE, P.SLATE, P.DUSK], [P.DUSK, P.DUSK, P.DEEP], P.SILVER, P.INK, radius=1)
    for (x, y) in ((3, 3), (25, 3), (3, 8), (25, 8), (3, 15), (25, 15), (3, 35), (25, 35)):
        draw.pixels(img, ["##", "#."], {"#": P.SILVER}, x, y)
        img[y + 1, x + 1] = P.INK
    # Hazard band: red and dark stripes.
    for x in range(2, W - 2):
        for y in range(30, 34):
            img[y, x] = P.RED if ((x + y) // 3) % 2 == 0 else P.INK
    # Angry slit eyes.
    draw.pixels(img, ["##....##", ".##..##.", "..#..#.."], {"#": P.RED}, 11, 18)
    draw.pixels(img, ["#....#"], {"#": P.ORANGE}, 12, 18)
    draw.rect(img, 11, 25, 8, 1, P.INK)
    draw.rect(img, 2, TOP + 1, W - 4, 1, P.SLATE)
    return img


def shadow():
    """The landing shadow: a dark footprint with a dithered rim where the block will stand."""
    img = draw.canvas(W, H)
    outer = draw.pad(draw.ellipse_mask(28, 14), 1)
    rim = outer & draw.grow(~outer, 1)
    yy, xx = np.mgrid[0:outer.shape[0], 0:outer.shape[1]]
    draw.paint(img, outer & ~(rim & ((xx + yy) % 2 == 0)), P.DUSK, 0, 23)
    draw.paint(img, draw.ellipse_mask(22, 10), P.INK, 4, 26)
    return img


def build():
    parts = {
        "block_1_soft": soft(),
        "block_2_sturdy": sturdy(),
        "block_3_brick": brick(),
        "block_4_crystal": crystal(),
        "block_5_steel": steel(),
        "block_shadow": shadow(),
    }
    return sheets.assemble("Block3.png", parts)
