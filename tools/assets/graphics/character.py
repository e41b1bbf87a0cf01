"""The character sheet (chara3.png): a round, big-mouthed creature with a leaf sprout, in four facings
(rows: down, left, right, up), four walking frames, a biting pose and four frames of the suction
effect drawn over the bitten cell. Feet stand on the bottom of each 30 x 40 cell."""
import math

import numpy as np

import draw
import layout
import palette as P
import sheets

W, H = 30, 40
# Body shades from the lit side to the shadowed one (light comes from the upper left).
SHINE = (0xD4, 0xF8, 0xA8)      # between LIME and white
BODY_SHADES = [SHINE, P.LIME, P.SPRING, P.GREEN]
BLUSH = (0xF2, 0x8C, 0x9A)


def placed(mask, x, y):
    """mask placed with its corner at (x, y) on a cell-sized mask, clipped."""
    return draw.placed(mask, x, y, (H, W))


LEAF = ["..##.",
        ".####",
        "####.",
        ".#..."]


def leaf_mask(x, y):
    return placed(np.array([[c == "#" for c in r] for r in LEAF]), x, y)


def feet_offsets(facing, frame):
    """(dx, dy) of the two feet and the body's lift for a walking frame."""
    if facing in ("down", "up"):
        table = {0: ((0, 0), (0, 0), 0), 1: ((0, -2), (0, 0), -1), 2: ((-1, 0), (1, 0), 0), 3: ((0, 0), (0, -2), -1)}
    else:
        table = {0: ((0, 0), (0, 0), 0), 1: ((-2, -1), (1, 0), -1), 2: ((0, 0), (0, 0), 0), 3: ((1, 0), (-2, -1), -1)}
    return table[frame]


def silhouette(facing, frame, biting):
    """Masks of body, feet and leaf, and the body's box (x, y, w, h)."""
    (f1, f2, lift) = feet_offsets(facing, frame) if not biting else ((0, 0), (0, 0), 0)
    if biting and facing == "up":
        f1, f2 = (-2, 0), (2, 0)                  # feet planted wide for the upward lunge
    bw, bh, bx, by = 24, 22, 3, 14 + lift
    if frame == 2 and not biting:
        bw, bh, bx, by = 26, 21, 2, 15            # a squash between strides
    if biting and facing == "up":
        bw, bh, bx, by = 24, 25, 3, 11            # stretches up toward the block
    if biting and facing == "down":
        bw, bh, bx, by = 26, 23, 2, 13
    if biting and facing == "left":
        bx -= 2
    body = placed(draw.ellipse_mask(bw, bh), bx, by)
    foot = draw.ellipse_mask(7, 5)
    if facing in ("down", "up"):
        feet = placed(foot, 6 + f1[0], 34 + f1[1]) | placed(foot, 17 + f2[0], 34 + f2[1])
    else:
        feet = placed(foot, 8 + f1[0], 34 + f1[1]) | placed(foot, 15 + f2[0], 34 + f2[1])
    lx = {"down": 14, "up": 12, "left": 15}[facing]
    leaf = leaf_mask(lx, by - 4) | placed(np.ones((2, 1), dtype=bool), lx + 1, by - 1)
    return body, feet, leaf, (bx, by, bw, bh)


def creature(facing, frame, biting=False):
    """One character picture, drawn facing left for both side views. The right view is its mirror,
    shaded for the mirror so that its light too comes from the upper left."""
    side = "left" if facing == "right" else facing
    body, feet, leaf, (bx, by, bw, bh) = silhouette(side, frame, biting)
    img = draw.canvas(W, H)
    whole = body | feet | leaf
    draw.paint(img, draw.grow(whole, 1), P.INK)
    draw.paint(img, feet, P.GREEN)
    draw.paint(img, feet & ~draw.shift(feet, 0, 1), P.SPRING)
    draw.paint(img, leaf, P.GREEN)
    draw.paint(img, leaf & draw.shift(leaf, 0, 1) & ~draw.shift(leaf, 0, -1), P.SPRING)
    shade_body(img, body, bx, by, bw, bh, back=side == "up", mirrored=facing == "right")
    # Keep the outline between the feet and the body so the legs read.
    draw.paint(img, draw.grow(feet, 1) & ~feet & body & (np.arange(H)[:, None] >= by + bh - 3), P.INK)
    if side == "up":
        draw.paint(img, placed(np.ones((2, 3), dtype=bool), bx + 5, by + 3), P.PURE_WHITE)
        img[by + 5, bx + 4] = P.PURE_WHITE
    face = {"down": face_front, "left": face_side, "up": back_detail}[side]
    face(img, bx, by, bw, bh, biting)
    return draw.mirror(img) if facing == "right" else img


def shade_body(img, body, bx, by, bw, bh, back=False, mirrored=False):
    """Round shading: each body pixel lit by how much its spot on an ellipsoid faces the light.
    A picture that will be mirrored is lit from the upper right, so it ends up lit like the rest."""
    yy, xx = np.mgrid[0:H, 0:W]
    u = (xx - (bx + (bw - 1) / 2)) / (bw / 2)
    v = (yy - (by + (bh - 1) / 2)) / (bh / 2)
    z = np.sqrt(np.clip(1 - u * u - v * v, 0, 1))
    light = np.array([0.45 if mirrored else -0.45, -0.6, 0.66])
    lit = u * light[0] + v * light[1] + z * light[2] - (0.15 if back else 0)
    bands = [(0.82, BODY_SHADES[0]), (0.35, BODY_SHADES[1]), (-0.05, BODY_SHADES[2]), (-9, BODY_SHADES[3])]
    done = np.zeros_like(body)
    for limit, colour in bands:
        sel = body & ~done & (lit > limit)
        img[sel] = colour
        done |= sel


def eye(img, x, y, look_dx=0, look_dy=1):
    draw.pixels(img, [".##.", "####", "####", "####", ".##."], {"#": P.PURE_WHITE}, x, y)
    draw.pixels(img, ["##", "##"], {"#": P.INK}, x + 1 + look_dx, y + 1 + look_dy)
    img[y, x] = img[y, x + 3] = img[y + 4, x] = img[y + 4, x + 3] = P.INK


def squint(img, x, y):
    draw.pixels(img, ["#...", ".##.", "...#"], {"#": P.INK}, x, y + 1)


def face_front(img, bx, by, bw, bh, biting):
    cx = bx + bw // 2
    if biting:
        squint(img, cx - 8, by + 4)
        draw.pixels(img, ["...#", ".##.", "#..."], {"#": P.INK}, cx + 4, by + 5)
        mouth = draw.ellipse_mask(18, 11)
        draw.paint(img, draw.grow(draw.pad(mouth, 1), 1), P.INK, cx - 10, by + 8)
        draw.paint(img, mouth, P.DEEP, cx - 9, by + 9)
        draw.paint(img, draw.ellipse_mask(10, 4), P.RED, cx - 5, by + 15)
        draw.paint(img, draw.ellipse_mask(6, 2), BLUSH, cx - 3, by + 15)
        for tx in (cx - 6, cx + 3):
            draw.rect(img, tx, by + 9, 3, 2, P.PURE_WHITE)
        return
    eye(img, cx - 8, by + 3)
    eye(img, cx + 4, by + 3)
    draw.pixels(img, ["#..........#", ".##########.", "..#..####.#.", "...##RRRR#.."],
                {"#": P.INK, "R": P.RED}, cx - 6, by + 11)
    draw.rect(img, bx + 2, by + 11, 2, 1, BLUSH)
    draw.rect(img, bx + bw - 4, by + 11, 2, 1, BLUSH)


def face_side(img, bx, by, bw, bh, biting):
    if biting:
        squint(img, bx + 5, by + 3)
        # The mouth opens as a dark wedge on the leading side.
        yy, xx = np.mgrid[0:H, 0:W]
        tip_x, mid_y = bx + 15, by + 13
        wedge = (xx <= tip_x) & (np.abs(yy - mid_y) <= (tip_x - xx) * 0.55 + 1)
        body_area = np.any(img != P.KEY, axis=2)
        inside = wedge & body_area
        cut = wedge & body_area & (xx < bx + 2)
        draw.paint(img, draw.grow(inside, 1) & body_area, P.INK)
        draw.paint(img, inside, P.DEEP)
        draw.paint(img, inside & (yy >= mid_y + 2) & (xx > bx + 3), P.RED)
        img[cut] = P.KEY
        for (tx, ty) in ((bx + 3, mid_y - 4), (bx + 3, mid_y + 3)):
            draw.rect(img, tx, ty, 2, 2, P.PURE_WHITE)
        return
    eye(img, bx + 3, by + 3, look_dx=-1, look_dy=1)
    draw.pixels(img, ["#.......", ".######.", "..#RR#..", "...##..."], {"#": P.INK, "R": P.RED}, bx, by + 11)
    draw.rect(img, bx + 9, by + 11, 2, 1, BLUSH)


def back_detail(img, bx, by, bw, bh, biting):
    cx = bx + bw // 2
    # Back spots and a little tail.
    for (x, y) in ((cx - 6, by + 8), (cx + 3, by + 10), (cx - 2, by + 14)):
        draw.pixels(img, [".#.", "###", ".#."], {"#": P.SPRING}, x, y)
    draw.pixels(img, [".##.", "####", ".##."], {"#": P.GREEN}, cx - 2, by + bh - 5)
    if biting:
        # Seen from behind, the mouth gapes open over the top of the head toward the block.
        mouth = draw.ellipse_mask(14, 6)
        draw.paint(img, draw.grow(draw.pad(mouth, 1), 1), P.INK, cx - 8, by - 2)
        draw.paint(img, mouth, P.DEEP, cx - 7, by - 1)
        draw.paint(img, draw.ellipse_mask(8, 2), P.RED, cx - 4, by + 2)
        for tx in (cx - 5, cx + 2):
            draw.rect(img, tx, by - 1, 2, 2, P.PURE_WHITE)
        for x in (bx - 1, bx + bw):
            draw.rect(img, x, by + 9, 1, 3, P.PURE_WHITE)     # cheeks straining


# --- the suction effect ---------------------------------------------------------------------------

TOWARD = {"down": (0, -1), "left": (1, 0), "right": (-1, 0), "up": (0, 1)}


def suction(facing, frame):
    """Frame 0..3 of the bite effect over the bitten cell: a swirl that turns and widens, dashes of
    air drawn toward the character (which stands on the side given by facing) and crumbs of the
    block flying off along them."""
    img = draw.canvas(W, H)
    cx, cy = 15, 24
    dx, dy = TOWARD[facing]
    px, py = -dy, dx                                    # across the pull
    # Air: three dashed lines toward the character, the dashes marching one step a frame.
    for lane in (-7, 0, 7):
        for s in range(4, 17):
            if (s - 2 * frame) % 5 < 2:
                continue
            x = int(round(cx + dx * s + px * lane * (1 - s / 24)))
            y = int(round(cy + dy * s * 1.2 + py * lane * (1 - s / 24)))
            if 0 <= x < W and 0 <= y < H:
                img[y, x] = P.ICE
    # Swirl: one arm of about a turn and a quarter, turning and widening frame by frame.
    spin = frame * math.pi / 2
    reach = 5 + 2 * frame
    arm = np.zeros((H, W), dtype=bool)
    for i in range(60):
        t = i / 59
        ang = spin + t * 2.5 * math.pi
        r = 1 + t * reach
        x, y = int(round(cx + r * math.cos(ang))), int(round(cy + r * math.sin(ang)))
        if 0 <= x < W and 0 <= y < H:
            arm[y, x] = True
    if frame == 3:
        yy, xx = np.mgrid[0:H, 0:W]
        arm &= (xx + yy) % 3 != 0                       # the swirl frays as the bite ends
    draw.paint(img, draw.grow(arm, 1, diagonal=False) & ~arm, P.INK)
    draw.paint(img, arm, P.PURE_WHITE)
    # Crumbs: pulled out of the block toward the character, further each frame.
    crumbs = [(-5, 0.0, P.YELLOW), (4, 0.25, P.PURE_WHITE), (-1, 0.5, P.ORANGE), (6, 0.75, P.PEACH)]
    for side_off, phase, colour in crumbs:
        travel = phase + frame * 0.3
        if travel > 1.05:
            continue
        dist = 6 + travel * 12
        x = int(round(cx + dx * dist + px * side_off * (1 - travel * 0.6)))
        y = int(round(cy + dy * dist * 1.2 + py * side_off * (1 - travel * 0.6)))
        size = 3 if travel < 0.55 else 2
        draw.rect(img, x - 1, y - 1, size + 2, size + 2, P.INK)
        draw.rect(img, x, y, size, size, colour)
    return img


def build():
    parts = {}
    for facing in layout.FACINGS:
        for f in range(4):
            parts[f"chara_{facing}_walk{f}"] = creature(facing, f)
            parts[f"suction_{facing}_{f}"] = suction(facing, f)
        parts[f"chara_{facing}_bite"] = creature(facing, 0, biting=True)
    return sheets.assemble("chara3.png", parts)
