"""The title pictures: the logo sheet (title_graph3.png: logo, glow, menu labels), the six-frame
cursor (cursor.png) and the two background layers (title_bg2.png, title_bg3.png)."""

import numpy as np

import blocks
import character
import draw
import palette as P
import pixelfont
import sheets

LOGO_FILL = [P.PURE_WHITE, P.YELLOW, P.YELLOW, P.PEACH, P.ORANGE, P.ORANGE]
MENU = [P.PURE_WHITE, P.ICE, P.CYAN, P.SKY]


CELL_W, CELL_H = 5, 4     # every font pixel of the logo is a little 5 x 4 brick


def logo_cells():
    """BRUMBLOX in the pixel font: one True per little brick."""
    return pixelfont.text_mask("BRUMBLOX", 1)


def logo_letters_mask():
    return np.kron(logo_cells(), np.ones((CELL_H, CELL_W), dtype=bool))


DEPTH = 2


def logo_letters():
    """The lettering, 240 x 33: brick-textured letters, outlined, standing out DEPTH pixels toward the
    lower right, the whole ringed in ink."""
    core = logo_letters_mask()
    m = np.pad(core, ((1, DEPTH + 2), (1, DEPTH + 2)))
    ring = draw.grow(m, 1)
    depth = np.zeros_like(ring)
    for d in range(1, DEPTH + 1):
        depth |= draw.shift(ring, d, d)
    side = depth & ~ring
    h, w = m.shape
    img = draw.canvas(w, h)
    draw.paint(img, draw.grow(side, 1) & ~ring, P.INK)
    draw.paint(img, side, P.WINE)
    draw.paint(img, side & ~draw.shift(side, 0, -1), P.PLUM)
    draw.paint(img, ring & ~m, P.INK)
    draw.paint_rows(img, m, LOGO_FILL)
    # Every font pixel is a little brick: a lit top edge, a shaded right and lower edge.
    yy, xx = np.mgrid[0:h, 0:w]
    cy, cx = (yy - 1) % CELL_H, (xx - 1) % CELL_W
    draw.paint(img, m & (cy == 0) & ~draw.shift(m, 0, 1), P.PURE_WHITE)
    shade = m & ((cx == CELL_W - 1) | (cy == CELL_H - 1))
    img[shade] = (img[shade].astype(int) * 4 // 5).astype(np.uint8)
    return img


# The glow is drawn 12 pixels up and left of the logo and ends at its right and bottom edges. The
# lettering stands 4 pixels in from the logo's left edge, which puts it within 4 pixels of the
# screen's centre line and leaves room for a halo of HALO pixels on every side of it.
HALO = 8
LETTERS_X = 4
LETTERS_W = logo_letters().shape[1]


def logo():
    letters = logo_letters()
    out = sheets.blank("logo")
    draw.stamp(out, letters, LETTERS_X, 0)
    tag = draw.text("BITE THE BLOCKS - DODGE THE DROP!", 1, [P.PURE_WHITE, P.WHITE, P.PALE], shadow=None)
    draw.stamp(out, tag, LETTERS_X + (LETTERS_W - tag.shape[1]) // 2, 36)
    return out


BAYER4 = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]])


def logo_glow():
    """A soft halo around the lettering, HALO px wide: light over the letters, then rings of warmer,
    sparser colour (ordered dither) fading out to nothing at its rim."""
    out = sheets.blank("logo_glow")
    h, w = out.shape[:2]
    shape = np.zeros((h, w), dtype=bool)
    letters = draw.opaque(logo_letters())
    shape[12:12 + letters.shape[0], 12 + LETTERS_X:12 + LETTERS_X + letters.shape[1]] = letters
    # Distance from the lettering in steps, growing alternately square and cross-wise so the rings
    # come out rounded.
    dist = np.full((h, w), 99)
    dist[shape] = 0
    m = shape
    for step in range(1, HALO + 1):
        m = draw.grow(m, 1, diagonal=step % 2 == 0)
        dist[m & (dist == 99)] = step
    yy, xx = np.mgrid[0:h, 0:w]
    threshold = BAYER4[yy % 4, xx % 4]
    density = np.clip(16 - (dist - 2) * 16 // (HALO - 1), 0, 16)   # full up to 2 px, none at the rim
    # The halo stays off the lettering itself, so at its brightest it frames the logo instead of
    # washing it out.
    keep = (dist >= 1) & (dist <= HALO) & (threshold < density)
    colours = [(1, P.YELLOW), (3, P.PEACH), (6, P.ORANGE)]
    for start, colour in colours:
        out[keep & (dist >= start)] = colour
    return out


def menu_label(role, txt, spacing=1):
    img = draw.text(txt, 2, MENU, spacing=spacing, highlight=P.PURE_WHITE)
    return sheets.fit(role, img)


def cursor_frame(n):
    """The game's creature seen from the side, facing right and chomping: its mouth opens and closes
    over six frames. Drawn on a 29 x 19 grid and doubled, so the game's shrink to 30 x 20 lands
    every grid cell on about one screen pixel."""
    opening = [0, 2, 4, 5, 4, 2][n]
    bob = [0, -1, -1, 0, 0, 0][n]
    h, w = 19, 29
    small = draw.canvas(w, h)
    yy, xx = np.mgrid[0:h, 0:w]
    body = draw.placed(draw.ellipse_mask(19, 13), 4, 3 + bob, (h, w))
    feet = draw.placed(draw.ellipse_mask(5, 3), 8, 15, (h, w)) | draw.placed(draw.ellipse_mask(5, 3), 14, 15, (h, w))
    leaf = draw.placed(np.array([[c == "#" for c in r] for r in (".##", "##.")]), 12, 1 + bob, (h, w))
    cy = 3 + bob + 7
    mouth = (xx >= 14) & (np.abs(yy - cy) <= (xx - 14) * opening / 8.0)
    head = body & ~mouth
    draw.paint(small, draw.grow(head | feet | leaf, 1, diagonal=False), P.INK)
    draw.paint(small, feet | leaf, P.GREEN)
    draw.paint_rows(small, head, [character.SHINE, P.LIME, P.LIME, P.SPRING, P.GREEN])
    inner = draw.grow(mouth & body, 1, diagonal=False) & head & (xx >= 13)
    if opening:
        draw.paint(small, inner & (yy >= cy), P.RED)
        draw.paint(small, inner & (yy < cy), P.DEEP)
    else:
        draw.rect(small, 17, cy, 6, 1, P.INK)
    # One big eye looking ahead, and the blush of the character's side view.
    draw.pixels(small, [".##.", "####", "####", ".##."], {"#": P.PURE_WHITE}, 12, cy - 6)
    draw.pixels(small, ["##", "##"], {"#": P.INK}, 14, cy - 5)
    draw.rect(small, 10, cy + 1, 2, 1, character.BLUSH)
    out = sheets.blank(f"cursor_{n}")
    draw.stamp(out, draw.scale_up(small, 2), 0, 0)
    return out


def dithered_gradient(h, w, colours):
    """A vertical gradient through colours, each step blended by a 4 x 4 ordered dither."""
    yy, xx = np.mgrid[0:h, 0:w]
    t = yy * (len(colours) - 1) / (h - 1)
    band = np.minimum(t.astype(int), len(colours) - 2)
    frac = t - band
    upper = BAYER4[yy % 4, xx % 4] < (frac * 16).astype(int)
    img = np.zeros((h, w, 3), dtype=np.uint8)
    pal = np.array(colours, dtype=np.uint8)
    img[:, :] = np.where(upper[..., None], pal[np.minimum(band + 1, len(colours) - 1)], pal[band])
    return img


def sky(img):
    """The first layer: a night-to-dawn sky, stars and a far skyline of lit block towers."""
    img[:, :] = dithered_gradient(360, 360, [P.INK, P.DEEP, P.NAVY, P.PLUM, P.WINE, P.RED])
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
    # The creature sits on top of the left pile, watching the blocks come down.
    draw.stamp(img, character.creature("right", 0), 0, 206)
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
        "menu_long_game": menu_label("menu_long_game", "LONG_GAME"),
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
