#!/usr/bin/python3
"""Writes every picture of the game into assets/graphic/, the window and desktop icons into
assets/icon/, the contact sheet into docs/ and the game's named sprite rectangles into
game/sprite_layout.h. Deterministic: the same run writes the same bytes.
Usage: /usr/bin/python3 tools/assets/graphics/make_graphics.py [repository root]"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import blocks  # noqa: E402
import character  # noqa: E402
import contact_sheet  # noqa: E402
import digits  # noqa: E402
import field  # noqa: E402
import guide  # noqa: E402
import help_pages  # noqa: E402
import icon  # noqa: E402
import icon_sizes  # noqa: E402
import labels  # noqa: E402
import layout  # noqa: E402
import png_rows  # noqa: E402
import sprite_header  # noqa: E402
import title  # noqa: E402


def all_sheets():
    sheets = {
        "title_bg2.png": title.build_bg2(),
        "title_bg3.png": title.build_bg3(),
        "cursor.png": title.build_cursor(),
        "simple_help.png": guide.build(),
        "title_graph3.png": title.build_title_graph3(),
        "Field2.png": field.build(),
        "S_num.png": digits.s_num(),
        "game_design.png": labels.build(),
        "chara3.png": character.build(),
        "Block3.png": blocks.build(),
        "Num2.png": digits.num2(),
    }
    for n, page in enumerate(help_pages.BUILDERS, start=1):
        sheets[f"help_page{n}.png"] = help_pages.assemble_page(n, page())
    assert set(sheets) == set(layout.SHEETS), set(layout.SHEETS) ^ set(sheets)
    return sheets


def save(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # No timestamps or text chunks: the bytes depend on the pixels only.
    Image.fromarray(np.ascontiguousarray(img, dtype=np.uint8), "RGB").save(path, optimize=True)


def save_sheet(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(png_rows.png_bytes(img))


def save_icon(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    pal = Image.fromarray(np.ascontiguousarray(img, dtype=np.uint8), "RGB").quantize(
        colors=layout.ICON_MAX_COLOURS, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal.save(path, optimize=True)


def save_desktop_icons(root):
    for size in icon_sizes.SIZES:
        save(icon_sizes.build(size), os.path.join(root, "assets", "icon", f"brumblox-{size}.png"))


def main(root):
    sheets = all_sheets()
    for name, img in sheets.items():
        save_sheet(img, os.path.join(root, "assets", "graphic", name))
    ico = icon.build()
    save_icon(ico, os.path.join(root, "assets", "icon", "icon101.png"))
    save_desktop_icons(root)
    save(contact_sheet.build(sheets, ico), os.path.join(root, "docs", "contact_sheet.png"))
    sprite_header.write(root)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(HERE, "..", "..", "..")))
