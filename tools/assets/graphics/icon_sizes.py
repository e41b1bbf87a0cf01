"""The desktop icons (hicolor, 16 to 256 px): the window icon scaled by whole factors where that
keeps its pixels square, and a 16 px face drawn anew, since halving the 32 px one loses the eye."""
import numpy as np

import draw
import icon
import palette as P

SIZES = (16, 32, 48, 64, 128, 256)

LEGEND = {"I": P.INK, "N": P.NAVY, "L": P.LIME, "S": P.SPRING, "G": P.GREEN, "W": P.PURE_WHITE,
          "R": P.RED, "D": P.DEEP, "E": P.ICE, "C": P.CYAN, "K": P.SKY, "B": P.BLUE}

SMALL = ["IIIIIIIIIIIIIIII",
         "INNNNNNGNNNNNNNI",
         "INNNIIIGIINNNNNI",
         "INNILLLLLLINNNNI",
         "INILLWWLLLLIIIII",
         "INILLWILLLIEEECI",
         "IILLLLLLLIDCWCCI",
         "IISSSSSIIRDKCKKI",
         "IISSSSIRRDKKKWKI",
         "IISSSSSIRRKKKKKI",
         "IIGGGGGGIIRKKKKI",
         "INIGGGGGGGIBBBBI",
         "INNIGGGGGIIBBBBI",
         "INNNIIIIINIIIIII",
         "INNNNNNNNNNNNNNI",
         "IIIIIIIIIIIIIIII"]


def small():
    img = np.zeros((16, 16, 3), dtype=np.uint8)
    draw.pixels(img, SMALL, LEGEND)
    return img


def build(size):
    """The icon of one size: 16 drawn, 48 the 16 tripled, the rest the 32 scaled by whole factors."""
    if size % 32 == 0:
        return draw.scale_up(icon.build(), size // 32)
    return draw.scale_up(small(), size // 16)
