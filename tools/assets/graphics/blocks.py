"""The block sheet (Block3.png): five kinds of 30 x 40 block with a top face, and the landing shadow.
A block's top face fills its upper 12 rows, its front face the 28 below."""
import numpy as np

import draw
import palette as P
import sheets

W, H, TOP = 30, 40, 12


def box(top, front, edge_light, edge_dark, radius=3):
    """The outlined box: a top face and a front face, a light top rim and a dark foot. The outline
    is two pixels thick so it still reads when a melting block is drawn shrunk to half size."""
    img = draw.canvas(W, H)
    outer = draw.rounded_rect_mask(W, H, radius)
    draw.paint(img, outer, P.INK)
    inner = draw.pad(draw.rounded_rect_mask(W - 4, H - 4, max(radius - 2, 0)), 2)
    top_mask = inner.copy()
    top_mask[TOP:] = False
    front_mask = inner.copy()
    front_mask[:TOP + 1] = False
    draw.paint_rows(img, top_mask, top)
    draw.paint_rows(img, front_mask, front)
    draw.rect(img, 2, TOP, W - 4, 1, P.INK)               # the edge between the faces
    draw.rect(img, 3, 2, W - 6, 1, edge_light)
    draw.rect(img, 3, H - 3, W - 6, 1, edge_dark)
    return img


def face(img, eyes, x=10, y=21, mouth=None):
    """Two bold eyes (2 x 4 each, six pixels apart) and an optional mouth: big enough to survive
    the block shrinking to a third of its size while it melts."""
    draw.rect(img, x, y, 2, 4, eyes)
    draw.rect(img, x + 8, y, 2, 4, eyes)
    if mouth:
        draw.pixels(img, ["#....#", ".####."], {"#": mouth}, x + 2, y + 6)


CREAM = (0xFB, 0xEA, 0xEE)       # kind 1's pale pink, between white and the palette's red
BLUSH = (0xF2, 0xCF, 0xD9)
ROSE = (0xE0, 0xAE, 0xC0)
CHEEK = (0xF2, 0x8C, 0x9A)


def soft():
    """Kind 1: a pale, pillowy marshmallow block: round corners, soft pink, a sleepy-sweet face."""
    img = box([P.PURE_WHITE, P.PURE_WHITE, CREAM], [CREAM, CREAM, BLUSH, ROSE], P.PURE_WHITE, ROSE, radius=6)
    # Puffy sides: the front bulges, so its outer columns are shaded.
    draw.rect(img, 2, TOP + 3, 1, H - TOP - 9, BLUSH)
    draw.rect(img, W - 3, TOP + 3, 1, H - TOP - 9, ROSE)
    draw.rect(img, 5, TOP, W - 10, 1, ROSE)                # the top face rolls over into the front
    face(img, P.INK, mouth=P.INK)
    draw.rect(img, 6, 26, 2, 1, CHEEK)
    draw.rect(img, 22, 26, 2, 1, CHEEK)
    draw.pixels(img, ["##.", "#.."], {"#": P.PURE_WHITE}, 5, 16)
    draw.pixels(img, ["###"], {"#": P.PURE_WHITE}, 10, 4)
    return img


def sturdy():
    """Kind 2: a wooden crate with planks, two side braces and one diagonal brace between them."""
    img = box([P.YELLOW, P.YELLOW, P.PEACH], [P.PEACH, P.ORANGE, P.ORANGE], P.PURE_WHITE, P.WINE, radius=2)
    for y in (5, 9):
        draw.rect(img, 3, y, W - 6, 1, P.PEACH)
    for y in (20, 27):
        draw.rect(img, 3, y, W - 6, 1, P.RED)
    for x in (3, 25):
        draw.rect(img, x, TOP + 1, 2, H - TOP - 4, P.WINE)
    draw.line(img, 5, 15, 24, 34, P.WINE)                  # the brace ends at the side braces
    draw.line(img, 5, 16, 23, 34, P.YELLOW)
    for (x, y) in ((3, 14), (25, 14), (3, 34), (25, 34)):
        draw.rect(img, x, y, 2, 2, P.SILVER)
    return img


def brick():
    """Kind 3: red bricks in running bond with dark mortar, whole courses only."""
    img = box([P.ORANGE, P.ORANGE, P.RED], [P.RED, P.RED, P.WINE], P.PEACH, P.PLUM, radius=2)
    mortar = P.PLUM
    for row, y in enumerate(range(TOP + 1, H - 7, 6)):     # four courses of 5 rows and a joint
        draw.rect(img, 2, y + 5, W - 4, 1, mortar)
        off = 0 if row % 2 == 0 else 7
        for x in range(off + 13, W - 2, 14):
            draw.rect(img, x, y, 1, 5, mortar)
        for x in range(2 + off, W - 4, 14):
            draw.rect(img, x + 1, y, 3, 1, P.ORANGE)        # lit upper edge of each brick
    for x in (8, 21):
        draw.rect(img, x, 3, 1, TOP - 4, P.RED)             # joints seen on the top face
    return img


def crystal():
    """Kind 4: a cut gem block with facets and a four-pointed glint that stays whole."""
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
    draw.pixels(img, gem, {"#": P.NAVY}, 8, 18)
    draw.line(img, 15, 19, 15, 29, P.PURE_WHITE)
    draw.line(img, 9, 24, 21, 24, P.ICE)
    draw.line(img, 4, 15, 4, 35, P.ICE)
    draw.line(img, 25, 15, 25, 35, P.BLUE)
    glint = ["...#...", "...#...", "..###..", "#######", "..###..", "...#...", "...#..."]
    draw.pixels(img, glint, {"#": P.PURE_WHITE}, 18, 14)
    draw.pixels(img, ["#.#", ".#.", "#.#"], {"#": P.SKY}, 5, 4)
    return img


# Steel front: lighter than both floor tones so the "bad" block stands out on the dark field.
STEEL_FRONT = [P.MIST, P.SILVER, P.SILVER, P.SLATE]


def steel():
    """Kind 5: a riveted steel block with a hazard band and an angry face: it reads as bad."""
    img = box([P.PALE, P.MIST, P.SILVER], STEEL_FRONT, P.PURE_WHITE, P.DUSK, radius=2)
    for (x, y) in ((3, 3), (25, 3), (3, 8), (25, 8), (3, 15), (25, 15), (3, 34), (25, 34)):
        draw.pixels(img, ["##", "#."], {"#": P.PURE_WHITE}, x, y)
        img[y + 1, x + 1] = P.DUSK
    # Hazard band: red and dark stripes.
    for x in range(2, W - 2):
        for y in range(29, 33):
            img[y, x] = P.RED if ((x + y) // 3) % 2 == 0 else P.INK
    # Angry slanted eyes, bold enough to survive shrinking.
    draw.pixels(img, ["##....##", "###..###", ".##..##."], {"#": P.INK}, 11, 18)
    draw.pixels(img, ["#....#"], {"#": P.RED}, 12, 19)
    draw.rect(img, 11, 24, 8, 2, P.INK)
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
