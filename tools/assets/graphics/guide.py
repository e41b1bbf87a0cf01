"""The controls guide shown on the briefing screen (simple_help.png): arrows move, Space bites,
Enter discards the stock."""
import draw
import palette as P
import sheets

TEXT = [P.PURE_WHITE, P.WHITE, P.WHITE, P.PALE]


def keycap(label, w, h=11):
    """A light key with its label in dark ink."""
    cap = draw.panel(w, h, P.WHITE, border=P.INK, light=P.PURE_WHITE, dark=P.SILVER, radius=2)
    t = draw.text(label, 1, [P.INK], outline=P.WHITE, shadow=None)
    # The label's light outline is dropped: only the ink strokes are kept.
    strokes = draw.canvas(t.shape[1], t.shape[0])
    ink = (t == P.INK).all(axis=2)
    draw.paint(strokes, ink, P.INK)
    draw.stamp(cap, strokes, (w - t.shape[1]) // 2, (h - 1 - t.shape[0]) // 2 + 1)
    return cap


def arrows():
    img = draw.canvas(37, 23)
    draw.stamp(img, keycap("^", 11), 13, 0)
    for i, ch in enumerate("<v>"):
        draw.stamp(img, keycap(ch, 11), 1 + 12 * i, 12)
    return img


def build():
    w, h = 269, 79
    img = draw.panel(w, h, P.DUSK, light=P.SLATE, dark=P.DEEP, radius=5)
    rows = [(arrows(), "MOVE"), (keycap("SPACE", 37, 13), "BITE"), (keycap("ENTER", 37, 13), "DISCARD STOCK")]
    ys = [3, 30, 54]
    for (icon, what), y in zip(rows, ys):
        ih = icon.shape[0]
        draw.stamp(img, icon, 10, y + (23 - ih) // 2)
        t = draw.text(what, 2, TEXT, highlight=P.PURE_WHITE)
        draw.stamp(img, t, 60, y + (23 - t.shape[0]) // 2 + 1)
    draw.rect(img, 52, 6, 1, h - 12, P.INK)
    draw.rect(img, 53, 6, 1, h - 12, P.SLATE)
    return sheets.assemble("simple_help.png", {"controls_guide": img})
