#!/usr/bin/env python3
"""Checks the game's pictures: each file's size, a sprite in every named rectangle, nothing stray
outside the rectangles, transparency through the exact key colour only, light tinted sprites, the
32 x 32 window icon of at most 16 colours, and the desktop icons at their sizes.
Usage: python3 tests/assets/check_graphics.py <repo>/assets   (standard library only)"""
import os
import struct
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
import unittest
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "assets", "graphics"))
import layout  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")
KEY = layout.KEY


# --- a small PNG reader: 8-bit RGB / RGBA / grey and palette images, not interlaced ------------------

def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """(width, height, rows) with rows a list of lists of (r, g, b) tuples."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, palette = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if interlace:
        raise ValueError(f"{path}: interlaced PNG not supported")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    bits = depth * channels
    stride = (width * bits + 7) // 8
    bpp = max(bits // 8, 1)
    raw = zlib.decompress(idat)
    prev = bytearray(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        ftype, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + prev[i]) & 255
            elif ftype == 3:
                line[i] = (line[i] + ((a + prev[i]) >> 1)) & 255
            elif ftype == 4:
                c = prev[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + _paeth(a, prev[i], c)) & 255
        prev = line
        rows.append(_pixels(line, width, depth, ctype, palette))
    return width, height, rows


def _pixels(line, width, depth, ctype, palette):
    if ctype == 2:
        return [tuple(line[3 * x:3 * x + 3]) for x in range(width)]
    if ctype == 6:
        return [tuple(line[4 * x:4 * x + 3]) for x in range(width)]
    if ctype in (0, 4):
        step = 1 if ctype == 0 else 2
        return [(line[step * x],) * 3 for x in range(width)]
    per_byte = 8 // depth
    out = []
    for x in range(width):
        byte = line[x // per_byte]
        shift = 8 - depth * (x % per_byte + 1)
        out.append(palette[(byte >> shift) & ((1 << depth) - 1)])
    return out


# --- helpers -----------------------------------------------------------------------------------------

def rgb565(p):
    return ((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3)


def near_key(p):
    """A colour that is not the key but could be taken for it: close to pure green, or the same
    colour once reduced to the 16-bit screen."""
    if p == KEY:
        return False
    dist2 = sum((a - b) ** 2 for a, b in zip(p, KEY))
    return dist2 < 96 ** 2 or rgb565(p) == rgb565(KEY)


def luminance(p):
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]


_cache = {}


def picture(name):
    if name not in _cache:
        _cache[name] = read_png(os.path.join(ASSETS, "graphic", name))
    return _cache[name]


def sprite_pixels(role):
    name, x, y, w, h = layout.SPRITES[role]
    _, _, rows = picture(name)
    return [p for row in rows[y:y + h] for p in row[x:x + w]]


def overlap(a, b):
    _, ax, ay, aw, ah = a
    _, bx, by, bw, bh = b
    x0, y0, x1, y1 = max(ax, bx), max(ay, by), min(ax + aw, bx + bw), min(ay + ah, by + bh)
    return (x0, y0, x1, y1) if x0 < x1 and y0 < y1 else None


# --- the checks --------------------------------------------------------------------------------------

class PictureFiles(unittest.TestCase):
    def test_every_picture_has_its_size(self):
        for name, size in layout.SHEETS.items():
            with self.subTest(picture=name):
                w, h, _ = picture(name)
                self.assertEqual((w, h), size)

    def test_screen_sized_pictures_are_360_square(self):
        expected = {f"help_page{n}.png" for n in range(1, 6)} | {"title_bg2.png", "title_bg3.png", "Field2.png"}
        self.assertEqual(set(layout.FULL_SCREEN), expected)
        for name in expected:
            self.assertEqual(picture(name)[:2], (360, 360), name)

    def test_large_digits_are_twelve_cells_of_26(self):
        self.assertEqual(picture("Num2.png")[:2], (12 * 26, 26))

    def test_each_sheet_is_just_large_enough(self):
        for name, (w, h) in layout.SHEETS.items():
            rects = [r for r in layout.SPRITES.values() if r[0] == name]
            with self.subTest(picture=name):
                self.assertEqual(max(r[1] + r[3] for r in rects), w)
                self.assertEqual(max(r[2] + r[4] for r in rects), h)


class Sprites(unittest.TestCase):
    def test_every_rectangle_holds_a_sprite(self):
        for role in layout.SPRITES:
            with self.subTest(role=role):
                pixels = sprite_pixels(role)
                shown = sum(1 for p in pixels if p != KEY)
                self.assertGreaterEqual(shown, len(pixels) // 20, "rectangle nearly empty")

    def test_nothing_lies_outside_the_rectangles(self):
        for name in layout.SHEETS:
            w, h, rows = picture(name)
            covered = [[False] * w for _ in range(h)]
            for fname, x, y, rw, rh in layout.SPRITES.values():
                if fname == name:
                    for yy in range(y, y + rh):
                        covered[yy][x:x + rw] = [True] * rw
            stray = [(x, y) for y in range(h) for x in range(w) if not covered[y][x] and rows[y][x] != KEY]
            with self.subTest(picture=name):
                self.assertEqual(stray[:5], [])

    def test_shared_edges_of_neighbouring_rectangles_stay_clear(self):
        roles = list(layout.SPRITES.items())
        for i, (ra, a) in enumerate(roles):
            for rb, b in roles[i + 1:]:
                if a[0] != b[0] or not overlap(a, b):
                    continue
                x0, y0, x1, y1 = overlap(a, b)
                _, _, rows = picture(a[0])
                with self.subTest(first=ra, second=rb):
                    self.assertTrue(all(rows[y][x] == KEY for y in range(y0, y1) for x in range(x0, x1)))

    def test_field_backdrop_is_opaque(self):
        self.assertNotIn(KEY, set(sprite_pixels("field")))

    def test_help_pages_have_see_through_margins_and_a_solid_middle(self):
        for n in range(1, 6):
            _, _, rows = picture(f"help_page{n}.png")
            with self.subTest(page=n):
                self.assertEqual(rows[0][0], KEY)
                self.assertEqual(rows[359][359], KEY)
                self.assertNotEqual(rows[180][180], KEY)

    def test_tinted_sprites_are_light_with_a_dark_outline(self):
        for role in layout.TINTED:
            shown = [p for p in sprite_pixels(role) if p != KEY]
            fill = [p for p in shown if luminance(p) >= 60]
            light = sum(1 for p in fill if luminance(p) >= 150)
            with self.subTest(role=role):
                self.assertGreaterEqual(light * 10, len(fill) * 9, "the fill is not light enough to tint")
                self.assertGreaterEqual(light * 10, len(shown), "too little fill")
                self.assertGreater(len(shown) - len(fill), 0, "no dark outline")

    def test_characters_stand_on_the_bottom_of_their_cell(self):
        for role in [r for r in layout.SPRITES if r.startswith("chara_")]:
            name, x, y, w, h = layout.SPRITES[role]
            _, _, rows = picture(name)
            lowest = max(yy for yy in range(h) for xx in range(w) if rows[y + yy][x + xx] != KEY)
            with self.subTest(role=role):
                self.assertGreaterEqual(lowest, h - 2)


class KeyColour(unittest.TestCase):
    def test_every_pixel_is_the_key_or_far_from_it(self):
        for name in layout.SHEETS:
            _, _, rows = picture(name)
            bad = {p for row in rows for p in row if near_key(p)}
            with self.subTest(picture=name):
                self.assertEqual(sorted(bad)[:5], [])

    def test_near_key_rule(self):
        self.assertFalse(near_key(KEY))
        self.assertTrue(near_key((0, 254, 0)))        # a fringe pixel
        self.assertTrue(near_key((4, 255, 3)))        # the key on a 16-bit screen
        self.assertTrue(near_key((60, 220, 40)))
        self.assertFalse(near_key((0x38, 0xB7, 0x64)))
        self.assertFalse(near_key((0x1A, 0x1C, 0x2C)))


class Icon(unittest.TestCase):
    def test_icon_is_32_square_with_at_most_16_colours(self):
        w, h, rows = read_png(os.path.join(ASSETS, "icon", "icon101.png"))
        self.assertEqual((w, h), layout.ICON_SIZE)
        self.assertLessEqual(len({p for row in rows for p in row}), layout.ICON_MAX_COLOURS)

    def test_desktop_icons_are_square_at_their_sizes(self):
        for size in (16, 32, 48, 64, 128, 256):
            with self.subTest(size=size):
                w, h, _ = read_png(os.path.join(ASSETS, "icon", f"brumblox-{size}.png"))
                self.assertEqual((w, h), (size, size))

    def test_large_desktop_icons_are_the_small_ones_scaled_by_whole_factors(self):
        # crisp pixel art: every k x k block of a larger icon is one pixel of its base
        for size, base in ((48, 16), (64, 32), (128, 32), (256, 32)):
            with self.subTest(size=size):
                _, _, big = read_png(os.path.join(ASSETS, "icon", f"brumblox-{size}.png"))
                _, _, small = read_png(os.path.join(ASSETS, "icon", f"brumblox-{base}.png"))
                k = size // base
                self.assertEqual(big, [[p for p in row for _ in range(k)] for row in small for _ in range(k)])


if __name__ == "__main__":
    if len(sys.argv) > 1:
        ASSETS = os.path.abspath(sys.argv.pop(1))
    unittest.main()
