"""Hard-edged drawing on RGB arrays filled with the key colour: masks, outlines, gradients, text."""
import numpy as np

import palette as P
import pixelfont


def canvas(w, h, colour=P.KEY):
    c = np.zeros((h, w, 3), dtype=np.uint8)
    c[:, :] = colour
    return c


def opaque(img):
    """Mask of the pixels that are not the key."""
    return np.any(img != np.array(P.KEY, dtype=np.uint8), axis=2)


def pad(mask, n):
    return np.pad(mask, n, constant_values=False)


def grow(mask, n=1, diagonal=True):
    """The mask grown by n pixels on every side (same shape; pad first to keep the rim)."""
    out = mask.copy()
    for _ in range(n):
        m = out.copy()
        m[1:, :] |= out[:-1, :]
        m[:-1, :] |= out[1:, :]
        m[:, 1:] |= out[:, :-1]
        m[:, :-1] |= out[:, 1:]
        if diagonal:
            m[1:, 1:] |= out[:-1, :-1]
            m[1:, :-1] |= out[:-1, 1:]
            m[:-1, 1:] |= out[1:, :-1]
            m[:-1, :-1] |= out[1:, 1:]
        out = m
    return out


def shift(mask, dx, dy):
    out = np.zeros_like(mask)
    h, w = mask.shape
    out[max(dy, 0):h + min(dy, 0), max(dx, 0):w + min(dx, 0)] = \
        mask[max(-dy, 0):h - max(dy, 0), max(-dx, 0):w - max(dx, 0)]
    return out


def _clip(size, img, x, y):
    """The source and target slices of a (h, w) area placed at (x, y) on img, or None if it misses."""
    h, w = size
    H, W = img.shape[:2]
    x0, y0, x1, y1 = max(x, 0), max(y, 0), min(x + w, W), min(y + h, H)
    if x0 >= x1 or y0 >= y1:
        return None
    return (slice(y0 - y, y1 - y), slice(x0 - x, x1 - x)), (slice(y0, y1), slice(x0, x1))


def placed(mask, x, y, shape):
    """A mask of the given shape holding mask with its corner at (x, y), clipped."""
    out = np.zeros(shape, dtype=bool)
    clip = _clip(mask.shape, out, x, y)
    if clip:
        src, dst = clip
        out[dst] = mask[src]
    return out


def paint(img, mask, colour, x=0, y=0):
    """Set the pixels of mask (placed with its corner at x, y) to colour, clipped to img."""
    clip = _clip(mask.shape, img, x, y)
    if clip:
        src, dst = clip
        img[dst][mask[src]] = colour


def paint_rows(img, mask, ramp, x=0, y=0, top=None, bottom=None):
    """Paint mask with a vertical ramp of colours spread from row top to row bottom of the mask."""
    rows = np.nonzero(mask.any(axis=1))[0]
    if len(rows) == 0:
        return
    top = rows[0] if top is None else top
    bottom = rows[-1] if bottom is None else bottom
    span = max(bottom - top + 1, 1)
    for r in rows:
        band = min(max((r - top) * len(ramp) // span, 0), len(ramp) - 1)
        row_mask = np.zeros_like(mask)
        row_mask[r] = mask[r]
        paint(img, row_mask, ramp[band], x, y)


def stamp(img, sprite, x, y):
    """Copy the non-key pixels of sprite onto img at (x, y)."""
    clip = _clip(sprite.shape[:2], img, x, y)
    if clip:
        src, dst = clip
        keep = opaque(sprite)[src]
        img[dst][keep] = sprite[src][keep]


def outlined(mask, ramp, outline=P.INK, shadow=None, width=1):
    """A sprite of mask filled with a vertical ramp, ringed by an outline, optionally with a drop
    shadow one pixel down and right of the outline."""
    s = 1 if shadow else 0
    m = np.pad(mask, ((width, width + s), (width, width + s)), constant_values=False)
    ring = grow(m, width)
    img = canvas(m.shape[1], m.shape[0])
    if shadow:
        paint(img, shift(ring, 1, 1), shadow)
    paint(img, ring, outline)
    paint_rows(img, m, ramp)
    return img


def text(txt, scale=2, ramp=None, outline=P.INK, shadow=P.INK, spacing=1, highlight=None):
    """Chunky capitals: a ramp-filled text with an outline and a drop shadow. highlight paints the
    top pixel row of every stroke."""
    ramp = ramp or P.TINT_RAMP
    mask = pixelfont.text_mask(txt, scale, spacing)
    img = outlined(mask, ramp, outline, shadow)
    if highlight:
        m = np.pad(mask, ((1, img.shape[0] - mask.shape[0] - 1), (1, img.shape[1] - mask.shape[1] - 1)))
        top_edge = m & ~shift(m, 0, 1)
        paint(img, top_edge, highlight)
    return img


def ellipse_mask(w, h):
    """A hard-edged ellipse filling a w x h box."""
    yy, xx = np.mgrid[0:h, 0:w]
    cx, cy = (w - 1) / 2, (h - 1) / 2
    rx, ry = w / 2, h / 2
    return ((xx - cx) / rx) ** 2 + ((yy - cy) / ry) ** 2 <= 1.0


def rounded_rect_mask(w, h, r):
    m = np.ones((h, w), dtype=bool)
    if r <= 0:
        return m
    corner = ellipse_mask(2 * r, 2 * r)
    for cy, cx in ((0, 0), (0, w - r), (h - r, 0), (h - r, w - r)):
        sy = 0 if cy == 0 else r
        sx = 0 if cx == 0 else r
        m[cy:cy + r, cx:cx + r] = corner[sy:sy + r, sx:sx + r]
    return m


def rect(img, x, y, w, h, colour):
    paint(img, np.ones((h, w), dtype=bool), colour, x, y)


def frame(img, x, y, w, h, colour, thickness=1):
    m = np.ones((h, w), dtype=bool)
    m[thickness:h - thickness, thickness:w - thickness] = False
    paint(img, m, colour, x, y)


def panel(w, h, fill, border=P.INK, light=None, dark=None, radius=3):
    """A rounded panel with a dark outline and an optional bevel (light top-left, dark bottom-right)."""
    img = canvas(w, h)
    outer = rounded_rect_mask(w, h, radius)
    inner = pad(rounded_rect_mask(w - 2, h - 2, max(radius - 1, 0)), 1)
    paint(img, outer, border)
    paint(img, inner, fill)
    if light:
        edge = inner & ~shift(inner, 0, 1)
        paint(img, edge, light)
    if dark:
        edge = inner & ~shift(inner, 0, -1)
        paint(img, edge, dark)
    return img


def line(img, x0, y0, x1, y1, colour):
    """A 1-pixel line (Bresenham)."""
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    H, W = img.shape[:2]
    while True:
        if 0 <= x0 < W and 0 <= y0 < H:
            img[y0, x0] = colour
        if x0 == x1 and y0 == y1:
            return
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def pixels(img, art, legend, x=0, y=0):
    """Paint a small piece of pixel art given as strings; legend maps characters to colours,
    characters not in the legend are left alone."""
    H, W = img.shape[:2]
    for r, row in enumerate(art):
        for c, ch in enumerate(row):
            if ch in legend and 0 <= x + c < W and 0 <= y + r < H:
                img[y + r, x + c] = legend[ch]


def scale_up(img, k):
    return np.repeat(np.repeat(img, k, axis=0), k, axis=1)


def mirror(img):
    return img[:, ::-1].copy()
