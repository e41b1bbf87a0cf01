"""The five help pages (help_page1.png .. help_page5.png, 360 x 360): a panel of explanations over a
see-through margin, each with its page number and the way back."""
import numpy as np

import blocks
import character
import draw
import labels
import palette as P

PAGES = 5
LEFT, TOP, SIZE = 10, 10, 340
BODY = [P.PURE_WHITE, P.WHITE, P.WHITE, P.PALE]
HEAD = [P.PURE_WHITE, P.YELLOW, P.YELLOW, P.PEACH]
ACCENT = [P.PURE_WHITE, P.ICE, P.CYAN, P.CYAN]
LINE = 11


def say(img, txt, x, y, ramp=BODY):
    """One line of small text; returns its width."""
    t = draw.text(txt, 1, ramp, shadow=None)
    draw.stamp(img, t, x, y)
    return t.shape[1]


def say_lines(img, lines, x, y, ramp=BODY):
    for i, txt in enumerate(lines):
        say(img, txt, x, y + LINE * i, ramp)
    return y + LINE * len(lines)


def big(img, txt, x, y, ramp=HEAD, scale=2):
    t = draw.text(txt, scale, ramp, highlight=P.PURE_WHITE)
    draw.stamp(img, t, x, y)
    return t.shape[1]


def page_frame(number, title):
    img = draw.canvas(360, 360)
    body = draw.panel(SIZE, SIZE, P.DUSK, light=P.SLATE, dark=P.DEEP, radius=8)
    draw.stamp(img, body, LEFT, TOP)
    draw.rect(img, LEFT + 6, TOP + 34, SIZE - 12, 1, P.INK)
    draw.rect(img, LEFT + 6, TOP + 35, SIZE - 12, 1, P.SLATE)
    big(img, title, LEFT + 10, TOP + 9)
    tag = draw.text(f"{number}/{PAGES}", 2, ACCENT)
    draw.stamp(img, tag, LEFT + SIZE - 10 - tag.shape[1], TOP + 9)
    draw.rect(img, LEFT + 6, TOP + SIZE - 24, SIZE - 12, 1, P.INK)
    draw.rect(img, LEFT + 6, TOP + SIZE - 23, SIZE - 12, 1, P.SLATE)
    say(img, "< > TURN PAGES", LEFT + 10, TOP + SIZE - 16, ACCENT)
    back = draw.text("ENTER: BACK", 1, HEAD, shadow=None)
    draw.stamp(img, back, LEFT + SIZE - 10 - back.shape[1], TOP + SIZE - 16)
    return img


def tinted(sprite, colour):
    """A copy of a light sprite with its light pixels multiplied by colour, as the game tints it."""
    out = sprite.copy()
    light = np.all(out >= 150, axis=2) & draw.opaque(out)
    out[light] = (out[light].astype(int) * np.array(colour) // 255).astype(np.uint8)
    return out


def mini(sprite):
    """A sprite at half size (every other pixel), for tables of blocks."""
    return sprite[::2, ::2].copy()


def page_how_to_play():
    img = page_frame(1, "HOW TO PLAY")
    x, y = LEFT + 12, TOP + 44
    rows = [("^v<>", "WALK ONE CELL AT A TIME."),
            ("SPACE", "BITE THE BLOCK IN FRONT OF YOU."),
            ("ENTER", "THROW AWAY YOUR STOCK.")]
    for i, (key, what) in enumerate(rows):
        say(img, key, x, y + 12 * i, ACCENT)
        say(img, what, x + 46, y + 12 * i)
    y += 12 * len(rows) + 14
    tx = x + 86
    # Falling: a block over its shadow.
    draw.stamp(img, blocks.shadow(), x + 24, y + 4)
    draw.stamp(img, blocks.sturdy(), x + 24, y - 10)
    for s in range(3):
        draw.rect(img, x + 31 + 8 * s, y - 14 + 2 * s, 1, 3, P.SILVER)
    say_lines(img, ["BLOCKS DROP FROM THE SKY. A DARK",
                    "SHADOW MARKS WHERE ONE WILL LAND."], tx, y + 8)
    y += 50
    # Biting: the character chewing on a brick.
    draw.stamp(img, blocks.brick(), x, y)
    draw.stamp(img, character.suction("left", 1), x, y)
    draw.stamp(img, character.creature("left", 0, biting=True), x + 30, y)
    say_lines(img, ["FACE A BLOCK AND BITE IT UNTIL IT",
                    "BREAKS. HARD BLOCKS TAKE MORE BITES."], tx, y + 12)
    y += 68
    # Danger: the character with the warning marker over its head.
    draw.stamp(img, character.creature("down", 0), x + 24, y + 2)
    draw.stamp(img, tinted(labels.warning_marker(), (255, 70, 70)), x + 34, y - 20)
    say_lines(img, ["A BLOCK THAT LANDS ON YOU ENDS THE",
                    "GAME. THE ! OVER YOUR HEAD WARNS YOU."], tx, y + 12)
    y += 46
    say_lines(img, ["BREAK BLOCKS FOR POINTS. THEY COME MORE OFTEN AS",
                    "TIME RUNS DOWN FROM 150, ABOUT ONE A SECOND.",
                    "STILL STANDING AT 000 EARNS A CLEAR BONUS OF",
                    "10000. THE BEST THREE SCORES ARE KEPT."], x, y)
    return img


def page_blocks():
    img = page_frame(2, "THE BLOCKS")
    x, y = LEFT + 12, TOP + 44
    say(img, "BLOCK", x, y, ACCENT)
    for label, cx in (("BITES", 150), ("POINTS", 205), ("MELTS", 270)):
        say(img, label, LEFT + cx, y, ACCENT)
    table = [(blocks.soft(), "SOFT", "2", "+50", "YES"),
             (blocks.sturdy(), "CRATE", "3", "+100", "YES"),
             (blocks.brick(), "BRICK", "5", "+350", "YES"),
             (blocks.crystal(), "CRYSTAL", "7", "+600", "YES"),
             (blocks.steel(), "STEEL", "11", "-500", "NEVER")]
    y += 14
    for i, (sprite, name, bites, points, melts) in enumerate(table):
        ry = y + 42 * i
        draw.stamp(img, sprite, x, ry)
        say(img, f"{i + 1} {name}", x + 38, ry + 16)
        big(img, bites, LEFT + 156, ry + 12, BODY)
        big(img, points, LEFT + 200, ry + 12, HEAD if points[0] == "+" else [P.ORANGE, P.RED, P.RED])
        say(img, melts, LEFT + 272, ry + 16, BODY if melts == "YES" else [P.ORANGE, P.ORANGE, P.RED])
    y += 42 * 5 + 2
    say_lines(img, ["SOFT TO CRYSTAL MELT AWAY A FEW SECONDS AFTER",
                    "THEY LAND. STEEL STAYS UNTIL BROKEN AND COSTS 500."], x, y)
    return img


PATTERNS = [("1111", 300), ("2222", 1000), ("3333", 6000), ("4444", 13500), ("1234", 4000), ("4321", 4000)]


def page_stock():
    img = page_frame(3, "THE STOCK")
    x, y = LEFT + 12, TOP + 44
    y = say_lines(img, ["EACH BROKEN BLOCK OF KINDS 1 TO 4 GOES INTO THE",
                        "NEXT OF FOUR STOCK SLOTS ON THE LEFT. STEEL NEVER",
                        "DOES. A FULL STOCK PAYS FOR THESE PATTERNS:"], x, y) + 4
    sprites = [blocks.soft(), blocks.sturdy(), blocks.brick(), blocks.crystal()]
    for i, (pattern, bonus) in enumerate(PATTERNS):
        col, row = i % 2, i // 2
        px, py = x + 4 + 164 * col, y + 44 * row
        slot = draw.panel(4 * 17 + 6, 26, P.DEEP, light=P.NAVY, radius=2)
        draw.stamp(img, slot, px, py)
        for k, ch in enumerate(pattern):
            draw.stamp(img, mini(sprites[int(ch) - 1]), px + 3 + 17 * k, py + 3)
        big(img, f"+{bonus}", px + 80, py + 5, HEAD)
    y += 44 * 3 + 2
    say_lines(img, ["THE BONUS IS PAID A MOMENT AFTER THE FOURTH BLOCK.",
                    "ANY OTHER FULL STOCK PAYS NOTHING AND EMPTIES.",
                    "",
                    "ENTER THROWS THE STOCK AWAY TO START A NEW ROW",
                    "(NOT WHILE A BONUS IS BEING PAID)."], x, y)
    return img


def page_warning():
    img = page_frame(4, "WATCH OUT!")
    x, y = LEFT + 12, TOP + 46
    marker = labels.warning_marker()
    steps = [((0x38, 0xB7, 0x64), "GREEN: A BLOCK IS FALLING ONTO YOUR CELL."),
             ((255, 255, 255), "WHITE: IT IS HALF WAY DOWN - GET MOVING!"),
             ((255, 70, 70), "RED: IT IS ABOUT TO LAND - LEAVE NOW!")]
    for i, (colour, what) in enumerate(steps):
        draw.stamp(img, tinted(marker, colour), x + 4, y + 30 * i)
        say(img, what, x + 24, y + 30 * i + 9)
    y += 94
    y = say_lines(img, ["THE MARKER BLINKS IN THE LOWER HALF OF THE FALL,",
                        "AND YOU DARKEN AS THE BLOCK FADES IN ABOVE YOU."], x, y) + 10
    big(img, "BONUSES", x, y, ACCENT)
    y += 24
    bonuses = [("STOCK", ["300 TO 13500 FOR A FULL STOCK OF THE", "RIGHT PATTERN (SEE PAGE 3)."]),
               ("CLEAR", ["10000 IN THE NORMAL GAME, 200000 IN THE", "LONG GAME, IF YOU LAST UNTIL TIME UP."]),
               ("TIME", ["250 FOR EVERY SECOND OF TIME YOU LAST", "IN THE LONG GAME."])]
    for label, lines in bonuses:
        say(img, label, x, y, HEAD)
        y = say_lines(img, lines, x + 44, y) + 4
    say_lines(img, ["CAUGHT BY A BLOCK? NO CLEAR BONUS FOR YOU.",
                    "SCORES GO UP TO 999999."], x, y + 6)
    return img


def page_long_game():
    img = page_frame(5, "THE LONG GAME")
    x, y = LEFT + 12, TOP + 46
    draw.stamp(img, blocks.soft(), x + 230, y)
    draw.stamp(img, blocks.steel(), x + 270, y)
    y = say_lines(img, ["TIME STARTS AT 999.",
                        "ONLY SOFT BLOCKS AND STEEL",
                        "BLOCKS FALL - BUT FAR MORE",
                        "OF THEM AS TIME RUNS DOWN."], x, y) + 14
    big(img, "TIME BONUS", x, y, ACCENT)
    y = say_lines(img, ["250 POINTS FOR EVERY SECOND YOU SURVIVE,",
                        "UP TO 249750 WHEN TIME RUNS OUT."], x, y + 22) + 10
    big(img, "CLEAR BONUS", x, y, ACCENT)
    y = say_lines(img, ["200000 MORE IF YOU ARE STILL STANDING AT 000."], x, y + 22) + 10
    big(img, "RANKING", x, y, ACCENT)
    say_lines(img, ["THE LONG GAME KEEPS ITS OWN BEST THREE SCORES,",
                    "AND ITS HEADINGS SHOW IN RED.",
                    "",
                    "GOOD LUCK - AND KEEP CHEWING!"], x, y + 22)
    return img


BUILDERS = [page_how_to_play, page_blocks, page_stock, page_warning, page_long_game]


def assemble_page(number, img):
    import sheets
    return sheets.assemble(f"help_page{number}.png", {f"help_page{number}": img})
