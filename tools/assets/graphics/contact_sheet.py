"""The contact sheet: every sprite of the layout table at 1x (small ones at 2x), labelled by its role,
on a neutral checker so the key colour shows as see-through."""
import numpy as np

import draw
import layout
import palette as P

WIDTH = 1200
GAP = 8


def checker(w, h):
    yy, xx = np.mgrid[0:h, 0:w]
    img = np.zeros((h, w, 3), dtype=np.uint8)
    img[:, :] = (0x4A, 0x4E, 0x5E)
    img[((xx // 4) + (yy // 4)) % 2 == 0] = (0x40, 0x44, 0x54)
    return img


def tile(role, sheet_pixels):
    fname, x, y, w, h = layout.SPRITES[role]
    sprite = sheet_pixels[fname][y:y + h, x:x + w]
    k = 2 if max(w, h) <= 140 else 1
    view = draw.scale_up(sprite, k)
    shown = checker(view.shape[1], view.shape[0])
    keep = draw.opaque(view)
    shown[keep] = view[keep]
    label = draw.text(role.upper().replace("_", " "), 1, [P.PURE_WHITE], shadow=None)
    w_t = max(shown.shape[1], label.shape[1])
    out = np.zeros((shown.shape[0] + label.shape[0] + 2, w_t, 3), dtype=np.uint8)
    out[:, :] = P.INK
    draw.stamp(out, label, 0, 0)
    out[label.shape[0] + 2:, :shown.shape[1]] = shown
    return out


def build(sheet_pixels, icon):
    tiles = [tile(role, sheet_pixels) for role in layout.SPRITES]
    icon_view = draw.scale_up(icon, 2)
    label = draw.text("ICON101", 1, [P.PURE_WHITE], shadow=None)
    t = np.zeros((icon_view.shape[0] + label.shape[0] + 2, max(64, label.shape[1]), 3), dtype=np.uint8)
    t[:, :] = P.INK
    draw.stamp(t, label, 0, 0)
    t[label.shape[0] + 2:, :64] = icon_view
    tiles.append(t)
    # Shelf packing, in table order.
    placements, x, y, shelf = [], GAP, GAP, 0
    for t in tiles:
        h, w = t.shape[:2]
        if x + w + GAP > WIDTH:
            x, y, shelf = GAP, y + shelf + GAP, 0
        placements.append((t, x, y))
        x += w + GAP
        shelf = max(shelf, h)
    out = np.zeros((y + shelf + GAP, WIDTH, 3), dtype=np.uint8)
    out[:, :] = P.INK
    for t, x, y in placements:
        out[y:y + t.shape[0], x:x + t.shape[1]] = t
    return out
