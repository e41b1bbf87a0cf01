"""The window icon (32 x 32, at most 16 colours): the creature's face chomping a block."""
import numpy as np

import draw
import palette as P


def crystal_block(img, x, y):
    """A crystal block drawn at icon size (13 x 19, its outline inside the icon's frame): halving
    the full-size block would leave stray single pixels."""
    draw.rect(img, x, y, 13, 19, P.INK)
    draw.rect(img, x + 1, y + 1, 11, 5, P.ICE)
    draw.rect(img, x + 1, y + 1, 11, 1, P.PURE_WHITE)
    draw.rect(img, x + 1, y + 7, 11, 11, P.SKY)
    draw.rect(img, x + 1, y + 7, 11, 3, P.CYAN)
    draw.rect(img, x + 1, y + 15, 11, 3, P.BLUE)
    draw.pixels(img, [".#.", "###", ".#."], {"#": P.PURE_WHITE}, x + 8, y + 8)


def build():
    img = np.zeros((32, 32, 3), dtype=np.uint8)
    img[:, :] = P.NAVY
    draw.frame(img, 0, 0, 32, 32, P.INK)
    crystal_block(img, 16, 10)
    yy, xx = np.mgrid[0:32, 0:32]
    body = draw.ellipse_mask(22, 20)
    head = np.zeros((32, 32), dtype=bool)
    head[7:27, 2:24] = body
    mouth = (xx >= 12) & (np.abs(yy - 18) <= (xx - 12) * 0.6)
    head &= ~mouth
    draw.paint(img, draw.grow(head, 1), P.INK)
    draw.paint_rows(img, head, [P.LIME, P.LIME, P.SPRING, P.GREEN])
    inner = draw.grow(mouth, 1) & head & (xx >= 11)
    draw.paint(img, inner & (yy >= 18), P.RED)
    draw.paint(img, inner & (yy < 18), P.DEEP)
    draw.pixels(img, [".##.", "####", "##.#", ".##."], {"#": P.PURE_WHITE}, 9, 9)
    draw.pixels(img, ["##", "##"], {"#": P.INK}, 11, 10)
    draw.pixels(img, ["##", "#."], {"#": P.PURE_WHITE}, 5, 11)
    draw.pixels(img, ["..##.", ".####", "####.", ".#..."], {"#": P.GREEN}, 10, 2)
    return img
