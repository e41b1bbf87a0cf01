#!/usr/bin/env python3
"""Writes the key scripts of the recorded replays (deterministic: the same files every run).

The games are chosen to cross every scene: a normal game played to its end and on through the
result and ranking, a long game, the help pages, and key mashing over everything."""
import random
from pathlib import Path

HERE = Path(__file__).resolve().parent
KEYS = ["up", "down", "left", "right", "space", "enter"]


def play_segments(rng, start, end, keys, hold=(1, 12), gap=(0, 10)):
    """Random presses of the given keys between passes start and end."""
    lines, frame = [], start
    while frame < end:
        length = rng.randint(*hold)
        chosen = rng.sample(keys, rng.choice([1, 1, 1, 2]))
        lines.append(f"{frame}-{min(frame + length - 1, end)} {' '.join(chosen)}")
        frame += length + rng.randint(*gap)
    return lines


def normal_game():
    rng = random.Random(11)
    lines = ["# title: Enter chooses the normal game; play begins after the fade and briefing",
             "1 enter"]
    lines += play_segments(rng, 200, 3400, ["up", "down", "left", "right", "space", "space"])
    lines.append("# result, ranking and back to the title")
    lines += [f"{f}-{f + 1} enter" for f in range(3500, 4400, 45)]
    return lines


def long_game():
    rng = random.Random(22)
    lines = ["# title: down once, then Enter chooses the long game", "1 down", "20 enter"]
    lines += play_segments(rng, 220, 3000, ["up", "down", "left", "right", "space", "enter"])
    lines += [f"{f}-{f + 1} enter" for f in range(3100, 3800, 45)]
    return lines


def help_pages():
    lines = ["# title: down twice to HELP, Enter, then Enter through the five pages",
             "1 down", "10 down", "20 enter"]
    lines += [f"{f}-{f + 2} enter" for f in range(120, 900, 70)]
    return lines


def mash():
    rng = random.Random(33)
    return ["# every key at random over every scene"] + play_segments(
        rng, 1, 6000, KEYS, hold=(1, 30), gap=(0, 20))


def main():
    for name, make in [("normal_game", normal_game), ("long_game", long_game),
                       ("help_pages", help_pages), ("mash", mash)]:
        (HERE / f"{name}.keys").write_text("\n".join(make()) + "\n")


if __name__ == "__main__":
    main()
