"""Where every sprite lies: each picture file's size and each role's source rectangle.

The generators draw from this table and the asset check reads it, so the two can never disagree.
Standard library only, so the check runs on any Python 3.
"""

# Picture files and their sizes (width, height): just large enough for their rectangles.
SHEETS = {
    "help_page1.png": (360, 360),
    "help_page2.png": (360, 360),
    "help_page3.png": (360, 360),
    "help_page4.png": (360, 360),
    "help_page5.png": (360, 360),
    "title_bg2.png": (360, 360),
    "title_bg3.png": (360, 360),
    "cursor.png": (348, 39),
    "simple_help.png": (269, 79),
    "title_graph3.png": (264, 227),
    "Field2.png": (360, 360),
    "S_num.png": (156, 13),
    "game_design.png": (235, 476),
    "chara3.png": (270, 160),
    "Block3.png": (180, 40),
    "Num2.png": (312, 26),
}

# Pictures the game draws whole at (0, 0) over the 360 x 360 screen.
FULL_SCREEN = [name for name, size in SHEETS.items() if size == (360, 360)]

FACINGS = ["down", "left", "right", "up"]
BLOCK_KINDS = ["soft", "sturdy", "brick", "crystal", "steel"]
DIGIT_GLYPHS = ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "minus", "plus"]
PLACES = ["1st", "2nd", "3rd"]


def _build_sprites():
    """Role name -> (file, x, y, width, height)."""
    s = {}
    for page in range(1, 6):
        s[f"help_page{page}"] = (f"help_page{page}.png", 0, 0, 360, 360)
    s["title_bg2"] = ("title_bg2.png", 0, 0, 360, 360)
    s["title_bg3"] = ("title_bg3.png", 0, 0, 360, 360)
    s["field"] = ("Field2.png", 0, 0, 360, 360)
    s["controls_guide"] = ("simple_help.png", 0, 0, 269, 79)
    for n in range(6):
        s[f"cursor_{n}"] = ("cursor.png", 58 * n, 0, 58, 39)

    # Title sheet: logo, its glow, the four menu labels (the long one doubles as the play header).
    s["logo"] = ("title_graph3.png", 0, 0, 252, 46)
    s["logo_glow"] = ("title_graph3.png", 0, 46, 264, 58)
    s["menu_normal_game"] = ("title_graph3.png", 0, 104, 128, 29)
    s["menu_long_game"] = ("title_graph3.png", 0, 133, 140, 29)
    s["menu_quit"] = ("title_graph3.png", 0, 161, 72, 29)
    s["menu_help"] = ("title_graph3.png", 0, 189, 86, 38)

    # Labels and banners.
    g = "game_design.png"
    s["heading_get_ready"] = (g, 0, 0, 235, 27)
    s["heading_result"] = (g, 0, 27, 218, 27)
    s["label_score_hud"] = (g, 0, 54, 81, 27)
    s["label_time_hud"] = (g, 0, 81, 80, 27)
    s["warning_marker"] = (g, 99, 57, 15, 25)
    s["banner_ouch"] = (g, 158, 54, 77, 57)
    s["banner_bonus"] = (g, 0, 108, 134, 27)
    s["label_discard"] = (g, 0, 135, 88, 27)
    s["label_time_bonus"] = (g, 0, 162, 164, 27)
    s["label_clear_bonus"] = (g, 0, 189, 164, 27)
    s["label_score_result"] = (g, 0, 216, 128, 27)
    for r, place in enumerate(PLACES):
        s[f"place_{place}"] = (g, 28 * r, 243, 28, 27)
    s["prompt_enter_result"] = (g, 0, 270, 208, 33)
    s["prompt_enter_ranking"] = (g, 0, 303, 203, 35)
    s["heading_ranking"] = (g, 0, 338, 220, 29)
    s["label_new_record"] = (g, 0, 367, 139, 30)
    s["record_star"] = (g, 140, 367, 15, 30)
    s["banner_time_up"] = (g, 0, 397, 137, 79)
    s["label_not_saved"] = (g, 137, 397, 92, 12)

    # The character: rows are facings; walk frames, the biting pose, then the suction effect.
    for row, facing in enumerate(FACINGS):
        for f in range(4):
            s[f"chara_{facing}_walk{f}"] = ("chara3.png", 30 * f, 40 * row, 30, 40)
        s[f"chara_{facing}_bite"] = ("chara3.png", 120, 40 * row, 30, 40)
        for f in range(4):
            s[f"suction_{facing}_{f}"] = ("chara3.png", 150 + 30 * f, 40 * row, 30, 40)

    for k, kind in enumerate(BLOCK_KINDS):
        s[f"block_{k + 1}_{kind}"] = ("Block3.png", 30 * k, 0, 30, 40)
    s["block_shadow"] = ("Block3.png", 150, 0, 30, 40)

    for i, glyph in enumerate(DIGIT_GLYPHS):
        s[f"small_{glyph}"] = ("S_num.png", 13 * i, 0, 13, 13)
        s[f"large_{glyph}"] = ("Num2.png", 26 * i, 0, 26, 26)
    return s


SPRITES = _build_sprites()

# Sprites the game draws under a tint or an additive glow: light fills with a dark outline.
TINTED = (
    [f"large_{g}" for g in DIGIT_GLYPHS]
    + [f"small_{g}" for g in DIGIT_GLYPHS]
    + ["heading_get_ready", "heading_result", "heading_ranking", "banner_bonus",
       "warning_marker", "label_new_record", "record_star"]
    + [f"place_{p}" for p in PLACES]
)

ICON_SIZE = (32, 32)
ICON_MAX_COLOURS = 16
KEY = (0, 255, 0)
