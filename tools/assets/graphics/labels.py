"""The sheet of labels and banners (game_design.png): headings, HUD labels, bonus lines, prompts,
place labels, the warning marker, the crushed and time-up banners, the line under a record that
could not be saved."""
import numpy as np

import draw
import layout
import palette as P
import pixelfont
import sheets

GOLD = [P.PURE_WHITE, P.YELLOW, P.YELLOW, P.PEACH]
ICE_RAMP = [P.PURE_WHITE, P.ICE, P.CYAN, P.SKY]
FIRE = [P.YELLOW, P.PEACH, P.ORANGE, P.RED]


def tinted_text(txt, scale):
    return draw.text(txt, scale, P.TINT_RAMP, highlight=P.PURE_WHITE)


def warning_marker():
    """A road-sign plate with a bold dark "!": the game tints the plate green, white or red by how
    near the block is, and the shape alone still says "danger" whatever colour it gets."""
    w, h = 15, 25
    img = draw.canvas(w, h)
    draw.paint(img, draw.rounded_rect_mask(w, h, 4), P.INK)
    plate = draw.pad(draw.rounded_rect_mask(w - 4, h - 4, 3), 2)
    draw.paint_rows(img, plate, P.TINT_RAMP)
    draw.rect(img, 6, 4, 3, 11, P.INK)                  # the bar, tapering at its foot
    draw.rect(img, 5, 5, 5, 7, P.INK)
    draw.rect(img, 6, 17, 3, 3, P.INK)                  # the dot
    return img


def star_mask(size, points=5, inner=0.45):
    yy, xx = np.mgrid[0:size, 0:size]
    c = (size - 1) / 2
    ang = np.arctan2(yy - c, xx - c) + np.pi / 2
    rad = np.hypot(xx - c, yy - c)
    sector = (ang % (2 * np.pi / points)) / (2 * np.pi / points)
    tri = np.abs(sector - 0.5) * 2                  # 1 at a point, 0 between points
    limit = (inner + (1 - inner) * tri) * (size / 2)
    return rad <= limit


def record_star():
    return draw.outlined(star_mask(13), [P.PURE_WHITE, P.YELLOW, P.YELLOW], outline=P.INK)


def place_label(digit, suffix):
    big = pixelfont.text_mask(digit, 2)
    small = pixelfont.text_mask(suffix, 1)
    h, w = big.shape
    m = np.zeros((h, w + 2 + small.shape[1]), dtype=bool)
    m[:, :w] = big
    m[0:small.shape[0], w + 2:] = small
    return draw.outlined(m, P.TINT_RAMP, shadow=P.INK)


def burst(w, h, spikes=14, depth=0.2):
    yy, xx = np.mgrid[0:h, 0:w]
    cx, cy = (w - 1) / 2, (h - 1) / 2
    ang = np.arctan2((yy - cy) / (h / 2), (xx - cx) / (w / 2))
    rad = np.hypot((xx - cx) / (w / 2), (yy - cy) / (h / 2))
    saw = np.abs(((ang / (2 * np.pi) * spikes) % 1.0) - 0.5) * 2   # 1 at spike tips
    return rad <= (1 - depth) + depth * saw


def triangle_mask(w, h, pts):
    """Filled triangle with corners pts (x, y) inside a w x h box."""
    yy, xx = np.mgrid[0:h, 0:w] + 0.5
    (x0, y0), (x1, y1), (x2, y2) = pts

    def side(ax, ay, bx, by):
        return (bx - ax) * (yy - ay) - (by - ay) * (xx - ax)
    s0, s1, s2 = side(x0, y0, x1, y1), side(x1, y1, x2, y2), side(x2, y2, x0, y0)
    return ((s0 >= 0) & (s1 >= 0) & (s2 >= 0)) | ((s0 <= 0) & (s1 <= 0) & (s2 <= 0))


def heavy_outline(img, shape, thickness=2):
    """Rings shape with an ink outline thickness pixels wide, clipped to the picture."""
    draw.paint(img, draw.grow(shape, thickness) & ~shape, P.INK)


def banner_ouch():
    w, h = 77, 57
    img = draw.canvas(w, h)
    shape = np.zeros((h, w), dtype=bool)
    shape[2:49, 2:75] = burst(73, 47, spikes=16, depth=0.14)
    shape |= triangle_mask(w, h, [(10, 40), (23, 44), (3, 54)])
    heavy_outline(img, shape)
    draw.paint_rows(img, shape, [P.PURE_WHITE, P.YELLOW, P.YELLOW, P.PEACH])
    txt = draw.text("OUCH!", 2, [P.RED, P.RED, P.WINE], highlight=P.ORANGE)
    draw.stamp(img, txt, (w - txt.shape[1]) // 2 + 1, 26 - txt.shape[0] // 2)
    return img


def banner_time_up():
    w, h = 137, 79
    img = draw.canvas(w, h)
    body = draw.placed(draw.rounded_rect_mask(133, 50, 8), 2, 2, (h, w))
    tail = triangle_mask(w, h, [(15, 48), (34, 48), (4, 76)])
    shape = body | tail
    heavy_outline(img, shape)
    draw.paint(img, shape, P.BLUE)
    draw.paint(img, body & ~draw.shift(body, 0, 1), P.SKY)
    draw.paint(img, body & ~draw.shift(body, 0, -1) & ~tail, P.NAVY)
    txt = draw.text("TIME UP!", 3, GOLD, highlight=P.PURE_WHITE)
    draw.stamp(img, txt, (w - txt.shape[1]) // 2 + 1, 27 - txt.shape[0] // 2)
    return img


def plated(role, txt, fill=P.DEEP):
    """txt on a solid dark plate filling role's rectangle, so the words read over any blocks."""
    _, _, w, h = sheets.rect_of(role)
    out = draw.panel(w, h, fill, border=P.INK, light=P.DUSK, radius=5)
    draw.stamp(out, txt, (w - txt.shape[1]) // 2, (h - txt.shape[0]) // 2)
    return out


def prompt_ranking():
    body = draw.panel(201, 33, P.DUSK, light=P.SLATE, dark=P.DEEP, radius=6)
    txt = draw.text("PRESS ENTER", 2, ICE_RAMP, highlight=P.PURE_WHITE)
    draw.stamp(body, txt, (201 - txt.shape[1]) // 2, (33 - txt.shape[0]) // 2 + 1)
    return body


def banner_bonus():
    return plated("banner_bonus", tinted_text("BONUS!", 3))


def build():
    f = sheets.fit
    parts = {
        "heading_get_ready": f("heading_get_ready", tinted_text("GET READY!", 3)),
        "heading_result": f("heading_result", tinted_text("RESULT", 3)),
        "heading_ranking": f("heading_ranking", tinted_text("RANKING", 3)),
        "label_score_hud": f("label_score_hud", draw.text("SCORE", 2, GOLD), align="right"),
        "label_time_hud": plated("label_time_hud", draw.text("TIME", 2, GOLD), fill=P.NAVY),
        "warning_marker": f("warning_marker", warning_marker(), margin=0),
        "banner_ouch": banner_ouch(),
        "banner_bonus": banner_bonus(),
        "label_discard": plated("label_discard", draw.text("DISCARD", 2, ICE_RAMP, shadow=None)),
        "label_time_bonus": f("label_time_bonus", draw.text("TIME BONUS", 2, GOLD), align="left"),
        "label_clear_bonus": f("label_clear_bonus", draw.text("CLEAR BONUS", 2, GOLD), align="left"),
        "label_score_result": f("label_score_result", draw.text("SCORE", 2, ICE_RAMP), align="left"),
        "prompt_enter_result": f("prompt_enter_result", draw.text("PRESS ENTER", 3, ICE_RAMP,
                                                                   highlight=P.PURE_WHITE)),
        "prompt_enter_ranking": f("prompt_enter_ranking", prompt_ranking()),
        "label_new_record": f("label_new_record", tinted_text("NEW RECORD!", 2)),
        "record_star": f("record_star", record_star(), margin=0),
        "banner_time_up": banner_time_up(),
        "label_not_saved": f("label_not_saved", draw.text("SCORE NOT SAVED", 1, [P.ORANGE, P.ORANGE, P.RED],
                                                          highlight=P.PEACH)),
    }
    for place, (digit, suffix) in zip(layout.PLACES, [("1", "ST"), ("2", "ND"), ("3", "RD")]):
        parts[f"place_{place}"] = f(f"place_{place}", place_label(digit, suffix), margin=0)
    return sheets.assemble("game_design.png", parts)
