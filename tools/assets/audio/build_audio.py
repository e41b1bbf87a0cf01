# Regenerates every sound effect and song of the game into assets/sound and assets/bgm.
# Deterministic: the same run writes the same bytes.
import pathlib
import sys

import sound_recipes
from wav_file import write_wav

ASSETS = pathlib.Path(__file__).resolve().parents[3] / "assets"


def main(assets=ASSETS):
    for name, signal in sound_recipes.make_sounds():
        write_wav(assets / "sound" / name, signal)
        print("wrote", assets / "sound" / name)
    return 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ASSETS))
