# Regenerates every sound effect and song of the game into assets/sound and assets/bgm.
# Deterministic: the same run writes the same bytes.
import pathlib
import sys

import song_play
import song_relax
import song_title
import sound_recipes
from arrange import write_song
from wav_file import write_wav

ASSETS = pathlib.Path(__file__).resolve().parents[3] / "assets"

# File, song title written into the file, and the module that composes it.
SONGS = (
    ("bgm1.mid", "Brumblox title", song_title),
    ("bgm2.mid", "Brumblox play", song_play),
    ("bgm3.mid", "Brumblox interlude", song_relax),
)


def main(assets):
    for name, signal in sound_recipes.make_sounds():
        write_wav(assets / "sound" / name, signal)
        print(f"{name}: {len(signal) / sound_recipes.RATE:.3f} s")
    for name, title, song in SONGS:
        bars, parts = song.compose()
        seconds = write_song(assets / "bgm" / name, title, song.BPM, bars, parts)
        print(f"{name}: {bars} bars at {song.BPM} bpm, {seconds:.1f} s a loop")
    return 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ASSETS))
