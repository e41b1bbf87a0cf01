#!/usr/bin/env python3
"""Checks that includes between the program's folders point one way, down the layers.

Usage: check_layers.py [ROOT] [--graph]

Every quoted include ("folder/file.h") of a source in a layered folder must name a file of a
folder that layer may include; the script lists each include that breaks this and exits 1.
With --graph it also prints the include graph, folder to folder, with the number of includes
on each edge. Tests, benchmarks and fuzz targets may include anything and are not checked.
"""
import collections
import pathlib
import re
import sys

# Bottom to top: each folder and the folders its sources may include besides its own.
MAY_INCLUDE = {
    "base": set(),
    "desktop": {"base"},
    "archive": {"base"},
    "kit": {"archive", "base"},
    "kit/sdl": {"kit"},
    "kit/headless": {"kit"},
    "game": {"kit"},
    "play": {"game", "kit"},
    "screens": {"game", "kit", "base"},
    "shell": {"play", "screens", "game", "kit", "desktop"},
    "tools/dfs": {"archive", "base"},
    "tools/replay": {"shell", "game", "kit", "kit/headless"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    return str(pathlib.PurePosixPath(path).parent)


def include_edges(root):
    """(from folder, to folder, source, included) for every quoted include of a layered folder."""
    for folder in MAY_INCLUDE:
        for source in sorted((root / folder).glob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            for included in INCLUDE.findall(source.read_text(encoding="utf-8")):
                target = folder_of(included) if "/" in included else folder
                yield folder, target, source.relative_to(root), included


def main(argv):
    root = pathlib.Path(next((a for a in argv if not a.startswith("--")), "."))
    faults = []
    graph = collections.Counter()
    for origin, target, source, included in include_edges(root):
        if target != origin:
            graph[(origin, target)] += 1
        if target != origin and target not in MAY_INCLUDE[origin]:
            faults.append(f"{source}: includes {included}: {origin}/ may not include {target}/")
    if "--graph" in argv:
        for (origin, target), count in sorted(graph.items()):
            print(f"{origin} -> {target} {count}")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
