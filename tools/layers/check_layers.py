#!/usr/bin/env python3
"""Checks that includes between the program's folders point one way, down the layers.

Usage: check_layers.py [ROOT] [--graph]

Every quoted include ("folder/file.h") of a source in a layered folder must name a file of a
folder that layer may include, and a front-end-only folder is included by its front end
alone; a folder of sources that is in no layer is a fault too, so that none goes unchecked.
The script lists each fault and exits 1.
With --graph it also prints the include graph, folder to folder, with the number of includes
on each edge. Tests, benchmarks and fuzz targets may include anything and are not checked.
"""
import collections
import os
import pathlib
import re
import subprocess
import sys

# Bottom to top: each folder and the folders its sources may include besides its own.
MAY_INCLUDE = {
    "base": set(),
    "desktop": {"base"},
    "archive": {"base"},
    "kit": {"archive", "base"},
    "kit/sdl": {"kit"},
    "kit/headless": {"kit"},
    "kit/web": {"kit"},
    "game": {"kit"},
    "play": {"game", "kit"},
    "screens": {"game", "kit", "base"},
    "shell": {"play", "screens", "game", "kit", "desktop", "kit/sdl"},
    "tools/dfs": {"archive", "base"},
    "tools/replay": {"shell", "game", "kit", "kit/headless"},
    # The soak run is a test tool: it helps its bot survive by emptying a cell through play's
    # own operation, so it may include play/ like a test.
    "tools/soak": {"tools/replay", "play", "screens", "game", "kit", "kit/headless"},
    "web": {"shell", "game", "kit", "kit/web", "base"},
    # The leaderboard server plays games again only to verify them.
    "server": {"tools/replay", "shell", "game", "kit", "kit/headless"},
}

# Folders only a front end's own file may include: the desktop start-up is the desktop game's.
FRONT_END_ONLY = {"desktop": {"shell/main.cpp"}, "kit/sdl": {"shell/main.cpp"}}

# Folders of sources that are not layers: they may include anything.
UNCHECKED = ("tests", "bench", "fuzz")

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


def program_sources(root):
    """The program's own .h and .cpp files, relative to root: in a checkout those git tracks or
    would track (not ignored, so no build tree); elsewhere every one outside build trees (anything with a CMakeCache.txt), hidden folders and
    node_modules."""
    try:
        listed = subprocess.run(["git", "-C", str(root), "ls-files", "--cached", "--others",
                                 "--exclude-standard", "--", "*.h", "*.cpp"],
                                capture_output=True, text=True, check=True).stdout.split()
        if listed:
            return listed
    except (OSError, subprocess.CalledProcessError):
        pass
    sources = []
    for folder, children, files in os.walk(root):
        children[:] = [c for c in children if not c.startswith(".") and c != "node_modules"
                       and not (pathlib.Path(folder) / c / "CMakeCache.txt").exists()]
        relative = pathlib.Path(folder).relative_to(root)
        sources += [(relative / name).as_posix() for name in files if name.endswith((".h", ".cpp"))]
    return sources


def unlisted_folders(root):
    """Folders of the program's own sources that are neither a layer nor unchecked."""
    unlisted = set()
    for source in program_sources(root):
        folder = folder_of(source)
        if folder.split("/")[0] in UNCHECKED or folder in MAY_INCLUDE:
            continue
        unlisted.add(folder)
    return sorted(unlisted)


def main(argv):
    root = pathlib.Path(next((a for a in argv if not a.startswith("--")), "."))
    faults = []
    graph = collections.Counter()
    for origin, target, source, included in include_edges(root):
        if target != origin:
            graph[(origin, target)] += 1
        if target == origin:
            continue
        if target not in MAY_INCLUDE[origin]:
            faults.append(f"{source}: includes {included}: {origin}/ may not include {target}/")
        elif target in FRONT_END_ONLY and str(source) not in FRONT_END_ONLY[target]:
            faults.append(f"{source}: includes {included}: only a front end includes {target}/")
    faults += [f"{folder}/: sources in a folder the layers do not list"
               for folder in unlisted_folders(root)]
    if "--graph" in argv:
        for (origin, target), count in sorted(graph.items()):
            print(f"{origin} -> {target} {count}")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
