"""The title pictures: the logo sheet (title_graph3.png: logo, glow, menu labels), the six-frame
cursor (cursor.png) and the two background layers (title_bg2.png, title_bg3.png)."""
import math

import numpy as np

import blocks
import draw
import labels
import palette as P
import pixelfont
import sheets

LOGO_FILL = [P.PURE_WHITE, P.YELLOW, P.YELLOW, P.PEACH, P.ORANGE, P.ORANGE]
MENU = [P.PURE_WHITE, P.ICE, P.CYAN, P.SKY]


def logo_letters_mask():
    """BRUMBLOX in the pixel font, each font pixel 4 x 4, the letters two font pixels apart."""
    return pixelfont.text_mask("BRUMBLOX", 4, spacing=2)


def logo_letters():
    """The lettering, 240 x 34: filled, outlined, with a 3-pixel extrusion down and right."""
    m = draw.pad(logo_letters_mask(), 1)
    ring = draw.grow(m, 1)
    depth = np.zeros_like(ring)
    for d in range(1, 4):
        depth |= draw.shift(ring, d, d)
    w, h = m.shape[1] + 3, m.shape[0] + 3
    img = draw.canvas(w, h)
    ring_b, depth_b, m_b = (np.pad(x, ((0, 3), (0, 3))) for x in (ring, depth, m))
    side = depth_b & ~ring_b
    draw.paint(img, draw.grow(depth_b | ring_b, 1), P.INK)
    draw.paint(img, side, P.WINE)
    draw.paint(img, side & ~draw.shift(side, 0, -1), P.PLUM)
    draw.paint(img, ring_b, P.INK)
    draw.paint_rows(img, m_b, LOGO_FILL)
    top = m_b & ~draw.shift(m_b, 0, 1)
    draw.paint(img, top, P.PURE_WHITE)
    return img


# The glow is drawn 12 pixels up and left of the logo and reaches its right and bottom edges, so the
# lettering keeps to a 240 x 34 area at the logo's top left and the halo rings it on every side.
LETTERS_W = 240
LETTERS_X = (LETTERS_W - logo_letters().shape[1]) // 2


def logo():
    letters = logo_letters()
    out = sheets.blank("logo")
    draw.stamp(out, letters, LETTERS_X, 0)
    tag = draw.text("BITE THE BLOCKS - DODGE THE DROP!", 1, [P.PURE_WHITE, P.WHITE, P.PALE], shadow=None)
    draw.stamp(out, tag, (LETTERS_W - tag.shape[1]) // 2, 36)
    return out


def logo_glow():
    """A soft halo around the lettering: bright inside, stepping out to a dithered rim 12 px away."""
    out = sheets.blank("logo_glow")
    shape = np.zeros(out.shape[:2], dtype=bool)
    letters = draw.opaque(logo_letters())
    shape[12:12 + letters.shape[0], 12 + LETTERS_X:12 + LETTERS_X + letters.shape[1]] = letters
    rings = [(0, P.PURE_WHITE), (3, P.YELLOW), (6, P.PEACH), (9, P.ORANGE), (12, P.RED)]
    grown = {0: shape}
    m = shape
    for step in range(1, 13):
        m = draw.grow(m, 1)
        grown[step] = m
    yy, xx = np.mgrid[0:out.shape[0], 0:out.shape[1]]
    for dist, colour in reversed(rings):
        area = grown[dist]
        if dist == 12:
            area = area & ((xx + yy) % 2 == 0)
        draw.paint(out, area, colour)
    return out


def menu_label(role, txt, spacing=1):
    img = draw.text(txt, 2, MENU, spacing=spacing, highlight=P.PURE_WHITE)
    return sheets.fit(role, img)


def cursor_frame(n):
    """The creature's head, facing right and chomping: its mouth opens and closes over six frames."""
    opening = [0, 2, 4, 5, 4, 2][n]
    bob = [0, -1, -1, 0, 1, 1][n]
    h, w = 19, 28
    small = draw.canvas(w, h)
    yy, xx = np.mgrid[0:h, 0:w]
    body = draw.pad(draw.ellipse_mask(22, 15), 1)
    body_full = np.zeros((h, w), dtype=bool)
    body_full[1 + bob + 1:1 + bob + 1 + body.shape[0], 1:1 + body.shape[1]] = body[:h - 2 - bob, :] if bob >= 0 else body
    cy = 1 + bob + 1 + 8
    mouth = (xx >= 12) & (np.abs(yy - cy) <= (xx - 12) * opening / 10.0)
    head = body_full & ~mouth
    draw.paint(small, draw.grow(head, 1), P.INK)
    draw.paint_rows(small, head, [P.LIME, P.LIME, P.SPRING, P.GREEN])
    inner = draw.grow(mouth & body_full, 1) & head & (xx >= 11)
    if opening:
        draw.paint(small, inner & (yy >= cy), P.RED)
        draw.paint(small, inner & (yy < cy), P.DEEP)
    draw.pixels(small, [".##.", "####", "##..", ".##."], {"#": P.PURE_WHITE}, 10, cy - 6)
    draw.pixels(small, ["#", "#"], {"#": P.INK}, 12, cy - 5)
    draw.pixels(small, ["##"], {"#": P.PURE_WHITE}, 5, cy - 5)
    big = draw.scale_up(small, 2)
    out = sheets.blank(f"cursor_{n}")
    draw.stamp(out, big, 1, 1)
    return out


def sky(img):
    """The first layer: a night-to-dawn sky in dithered bands, stars and a far skyline of blocks."""
    bands = [P.INK, P.DEEP, P.NAVY, P.PLUM, P.WINE, P.RED]
    yy, xx = np.mgrid[0:360, 0:360]
    band_h = 360 / len(bands)
    for i, colour in enumerate(bands):
        img[(yy >= i * band_h) & (yy < (i + 1) * band_h)] = colour
        if i + 1 < len(bands):
            edge = (yy >= (i + 1) * band_h - 8) & (yy < (i + 1) * band_h) & ((xx + yy) % 2 == 0)
            img[edge] = bands[i + 1]
    rng = np.random.default_rng(7)
    for _ in range(70):
        x, y = rng.integers(0, 360), rng.integers(0, 200)
        img[y, x] = P.WHITE if rng.random() < 0.6 else P.SILVER
    for _ in range(8):
        x, y = rng.integers(4, 356), rng.integers(4, 150)
        draw.pixels(img, [".#.", "#W#", ".#."], {"#": P.SILVER, "W": P.PURE_WHITE}, x - 1, y - 1)
    x = 0
    while x < 360:
        w = int(rng.integers(16, 34))
        top = int(rng.integers(270, 320))
        draw.rect(img, x, top, w, 360 - top, P.DEEP)
        draw.rect(img, x, top, w, 1, P.DUSK)
        for wy in range(top + 6, 356, 8):
            for wx in range(x + 3, x + w - 3, 6):
                if rng.random() < 0.35:
                    draw.rect(img, wx, wy, 2, 3, P.YELLOW if rng.random() < 0.7 else P.PEACH)
        x += w + int(rng.integers(0, 6))
    return img


def foreground(img):
    """The second layer, drawn at alpha 150: piles of blocks at the sides, a few falling blocks and
    the ground; everything else is see-through."""
    sprites = [blocks.soft(), blocks.sturdy(), blocks.brick(), blocks.crystal(), blocks.steel()]
    draw.rect(img, 0, 338, 360, 22, P.DUSK)
    draw.rect(img, 0, 338, 360, 2, P.SLATE)
    piles = [(0, [0, 2, 4]), (30, [1, 3]), (300, [2, 0]), (330, [4, 1, 3])]
    for x, kinds in piles:
        for level, kind in enumerate(kinds):
            draw.stamp(img, sprites[kind], x, 300 - 30 * level)
    for (x, y, kind) in [(18, 120, 3), (318, 60, 0), (305, 190, 1), (8, 20, 4)]:
        draw.stamp(img, sprites[kind], x, y)
        for s in range(3):
            draw.rect(img, x + 6 + 8 * s, y - 14 + 2 * s, 1, 8 - 2 * s, P.SILVER)
    return img


def build_title_graph3():
    parts = {
        "logo": logo(),
        "logo_glow": logo_glow(),
        "menu_normal_game": menu_label("menu_normal_game", "NORMAL_GAME"),
        "menu_long_game": menu_label("menu_long_game", "LONG GAME", spacing=2),
        "menu_quit": menu_label("menu_quit", "QUIT"),
        "menu_help": menu_label("menu_help", "HELP"),
    }
    return sheets.assemble("title_graph3.png", parts)


def build_cursor():
    return sheets.assemble("cursor.png", {f"cursor_{n}": cursor_frame(n) for n in range(6)})


def build_bg2():
    return sheets.assemble("title_bg2.png", {"title_bg2": sky(draw.canvas(360, 360))})


def build_bg3():
    return sheets.assemble("title_bg3.png", {"title_bg3": foreground(draw.canvas(360, 360))})
