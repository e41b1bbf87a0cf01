"""Assembling a picture file from role sprites placed at their rectangles of the layout table."""

import draw
import layout


def rect_of(role):
    _, x, y, w, h = layout.SPRITES[role]
    return x, y, w, h


def fit(role, sprite, align="centre", valign="centre", margin=1):
    """A canvas the size of role's rectangle with sprite placed in it, keeping margin pixels of key
    at every edge (neighbouring rectangles may share an edge row)."""
    _, _, w, h = rect_of(role)
    sh, sw = sprite.shape[:2]
    if sw > w - 2 * margin or sh > h - 2 * margin:
        raise ValueError(f"{role}: {sw}x{sh} does not fit in {w}x{h} with margin {margin}")
    x = {"left": margin, "right": w - margin - sw, "centre": (w - sw) // 2}[align]
    y = {"top": margin, "bottom": h - margin - sh, "centre": (h - sh) // 2}[valign]
    out = draw.canvas(w, h)
    draw.stamp(out, sprite, x, y)
    return out


def assemble(filename, parts):
    """The picture file filename with every role sprite of parts stamped into its rectangle.
    Every role of the file must be given, each exactly the size of its rectangle."""
    w, h = layout.SHEETS[filename]
    sheet = draw.canvas(w, h)
    roles = [r for r, where in layout.SPRITES.items() if where[0] == filename]
    missing = set(roles) - set(parts)
    if missing:
        raise ValueError(f"{filename}: no sprite for {sorted(missing)}")
    for role in roles:
        x, y, rw, rh = rect_of(role)
        sprite = parts[role]
        if sprite.shape[:2] != (rh, rw):
            raise ValueError(f"{role}: sprite {sprite.shape[1]}x{sprite.shape[0]}, rectangle {rw}x{rh}")
        draw.stamp(sheet, sprite, x, y)
    return sheet


def blank(role):
    _, _, w, h = rect_of(role)
    return draw.canvas(w, h)
