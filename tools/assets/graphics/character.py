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
BODY = [P.LIME, P.LIME, P.SPRING, P.GREEN]
BACK = [P.LIME, P.SPRING, P.GREEN, P.GREEN]
BLUSH = (0xF2, 0x8C, 0x9A)


def placed(mask, x, y):
    """mask placed with its corner at (x, y) on a cell-sized mask, clipped."""
    out = np.zeros((H, W), dtype=bool)
    h, w = mask.shape
    x0, y0, x1, y1 = max(x, 0), max(y, 0), min(x + w, W), min(y + h, H)
    out[y0:y1, x0:x1] = mask[y0 - y:y1 - y, x0 - x:x1 - x]
    return out


LEAF = ["..##.",
        ".####",
        "####.",
        ".#..."]


def leaf_mask(x, y, flip=False):
    art = [r[::-1] for r in LEAF] if flip else LEAF
    m = np.array([[c == "#" for c in r] for r in art])
    out = placed(m, x, y)
    return out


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
    lx = {"down": 14, "up": 12, "left": 15, "right": 15}[facing]
    leaf = leaf_mask(lx, by - 4) | placed(np.ones((2, 1), dtype=bool), lx + 1, by - 1)
    return body, feet, leaf, (bx, by, bw, bh)


def creature(facing, frame, biting=False):
    """One character picture, drawn facing left for both side views (right is its mirror)."""
    side = "left" if facing == "right" else facing
    body, feet, leaf, (bx, by, bw, bh) = silhouette(side, frame, biting)
    img = draw.canvas(W, H)
    whole = body | feet | leaf
    draw.paint(img, draw.grow(whole, 1), P.INK)
    draw.paint(img, feet, P.GREEN)
    draw.paint(img, feet & ~draw.shift(feet, 0, 1), P.SPRING)
    draw.paint(img, leaf, P.GREEN)
    draw.paint(img, leaf & draw.shift(leaf, 0, 1) & ~draw.shift(leaf, 0, -1), P.SPRING)
    draw.paint_rows(img, body, BACK if side == "up" else BODY)
    # Keep the outline between the feet and the body so the legs read.
    draw.paint(img, draw.grow(feet, 1) & ~feet & body & (np.arange(H)[:, None] >= by + bh - 3), P.INK)
    draw.paint(img, body & ~draw.shift(body, -1, 0) & (np.arange(H)[:, None] > by + 4), P.GREEN)
    draw.paint(img, placed(np.ones((2, 3), dtype=bool), bx + 5, by + 3), P.PURE_WHITE)
    img[by + 5, bx + 4] = P.PURE_WHITE
    face = {"down": face_front, "left": face_side, "up": back_detail}[side]
    face(img, bx, by, bw, bh, biting)
    return draw.mirror(img) if facing == "right" else img


def eye(img, x, y, look_dx=0, look_dy=1):
    draw.pixels(img, [".##.", "####", "####", "####", ".##."], {"#": P.PURE_WHITE}, x, y)
    draw.pixels(img, ["#", "#"], {"#": P.INK}, x + 1 + look_dx + (1 if look_dx >= 0 else 0), y + 1 + look_dy)
    draw.pixels(img, ["#", "#"], {"#": P.INK}, x + 1 + look_dx, y + 1 + look_dy)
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
        for x in (bx + 1, bx + bw - 2):
            draw.rect(img, x, by + 6, 1, 4, P.PURE_WHITE)


# --- the suction effect ---------------------------------------------------------------------------

TOWARD = {"down": (0, -1), "left": (1, 0), "right": (-1, 0), "up": (0, 1)}


def suction(facing, frame):
    """Frame 0..3 of the bite effect over the bitten cell: a swirl that turns and widens while crumbs
    fly off toward the character, which stands on the side given by facing."""
    img = draw.canvas(W, H)
    cx, cy = 15, 24
    dx, dy = TOWARD[facing]
    # Swirl: two spiral arms, turning a quarter per frame and growing.
    spin = frame * math.pi / 2.5
    reach = 6 + 2 * frame
    arm = np.zeros((H, W), dtype=bool)
    for a in range(2):
        for i in range(40):
            t = i / 39
            ang = spin + a * math.pi + t * 2.6 * math.pi
            r = 1 + t * reach
            x, y = int(round(cx + r * math.cos(ang))), int(round(cy + r * math.sin(ang) * 1.1))
            if 0 <= x < W and 0 <= y < H:
                arm[y, x] = True
    if frame == 3:
        yy, xx = np.mgrid[0:H, 0:W]
        arm &= (xx + yy) % 2 == 0                   # the swirl breaks up as it ends
    draw.paint(img, draw.grow(arm, 1, diagonal=False), P.INK)
    draw.paint(img, arm, P.PURE_WHITE if frame < 3 else P.ICE)
    # Crumbs: drawn out of the block toward the character, faster the later the frame.
    crumbs = [(-5, 0.2), (4, 0.45), (0, 0.7), (-3, 0.95), (6, 0.1)]
    for side_off, phase in crumbs:
        travel = (phase + frame * 0.28) % 1.2
        if travel > 1.0:
            continue
        dist = 4 + travel * 16
        x = int(round(cx + dx * dist + (-dy) * side_off))
        y = int(round(cy + dy * dist * 1.2 + dx * side_off))
        colour = [P.YELLOW, P.PURE_WHITE, P.ORANGE, P.CYAN, P.PEACH][crumbs.index((side_off, phase))]
        size = 3 if travel < 0.5 else 2
        draw.rect(img, x - 1, y - 1, size + 2, size + 2, P.INK)
        draw.rect(img, x, y, size, size, colour)
    # Speed streaks on the character's side in the later frames.
    if frame >= 1:
        for k, off in enumerate((-6, 0, 6)):
            start = 10 + frame * 2 + (k % 2) * 2
            length = 3 + frame
            for s in range(length):
                x = cx + dx * (start + s) + (-dy) * off
                y = cy + int(dy * (start + s) * 1.2) + dx * off
                if 0 <= x < W and 0 <= y < H:
                    img[y, x] = P.ICE
    return img


def build():
    parts = {}
    for facing in layout.FACINGS:
        for f in range(4):
            parts[f"chara_{facing}_walk{f}"] = creature(facing, f)
            parts[f"suction_{facing}_{f}"] = suction(facing, f)
        parts[f"chara_{facing}_bite"] = creature(facing, 0, biting=True)
    return sheets.assemble("chara3.png", parts)
