#!/usr/bin/python3
"""Writes game/sprite_layout.h, the game's named source rectangles, from layout.py.

make_graphics.py writes it together with the pictures; with --check it writes nothing and
fails when the committed header differs from what layout.py gives (a rectangle changed in one
place only). Standard library only.
Usage: sprite_header.py [--check] [repository root]"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import layout  # noqa: E402

HEADER = os.path.join("game", "sprite_layout.h")


def constant_name(role):
    """"heading_get_ready" -> "SpriteHeadingGetReady", "chara_down_walk0" -> "SpriteCharaDownWalk0"."""
    return "Sprite" + "".join(part[:1].upper() + part[1:] for part in role.split("_"))


def header_text():
    lines = [
        "// Where each sprite lies in its picture file, named by its role: generated from",
        "// tools/assets/graphics/layout.py by make_graphics.py (do not edit; a test fails when the",
        "// two differ).",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "// clang-format off: one rectangle a line, as the generator writes them",
        "struct SpriteRect {",
        "    int32_t x;",
        "    int32_t y;",
        "    int32_t width;",
        "    int32_t height;",
        "};",
        "",
    ]
    for sheet in layout.SHEETS:
        roles = [role for role, rect in layout.SPRITES.items() if rect[0] == sheet]
        if not roles:
            continue
        lines.append(f"// {sheet}")
        for role in roles:
            _, x, y, width, height = layout.SPRITES[role]
            lines.append(f"inline constexpr SpriteRect {constant_name(role)}{{{x}, {y}, {width}, {height}}};")
        lines.append("")
    lines.append("// clang-format on")
    return "\n".join(lines) + "\n"


def write(root):
    with open(os.path.join(root, HEADER), "w", encoding="utf-8", newline="\n") as out:
        out.write(header_text())


def check(root):
    path = os.path.join(root, HEADER)
    try:
        with open(path, encoding="utf-8") as committed:
            if committed.read() == header_text():
                return 0
    except OSError:
        pass
    print(f"{path} differs from layout.py: run tools/assets/graphics/make_graphics.py", file=sys.stderr)
    return 1


if __name__ == "__main__":
    args = [a for a in sys.argv[1:] if a != "--check"]
    root = args[0] if args else os.path.normpath(os.path.join(HERE, "..", "..", ".."))
    if "--check" in sys.argv[1:]:
        sys.exit(check(root))
    write(root)
