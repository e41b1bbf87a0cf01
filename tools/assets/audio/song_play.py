# The play song (bgm2): a driving tune in A minor, 152 beats a minute, 48 bars laid out
# intro, A, A', B, breakdown, A', turnaround (which leads back into the intro).
from arrange import (BAR, DRUM_CHANNEL, Part, add_arpeggio, add_bass, add_comping, add_drums,
                     add_melody, chord_chart, drum_bar, key_number)

BPM = 152

SECTIONS = (  # name, first bar, chords
    ("intro", 0, "Am | Am | F | G"),
    ("a", 4, "Am | F | C | G | Am | F | Dm | E"),
    ("a2", 12, "Am | F | C | G | Am | F | E | Am"),
    ("b", 20, "Dm | G | C | F | Dm | E | Am | E"),
    ("breakdown", 28, "F | G | Am | Am | F | G | E | E"),
    ("a3", 36, "Am | F | C | G | Am | F | E | Am"),
    ("turnaround", 44, "Am | F | G | E"),
)
BARS = 48

# The intro and the turnaround carry a tune too, so the loop never goes a bar without one.
MELODY_INTRO = ("E5:4 A5:4 C6:4 B5:2 A5:2 | E5:6 D5:2 C5:4 E5:4 | F5:4 A5:4 C6:4 A5:4 |"
                " G5:4 B5:4 D6:6 -:2")
MELODY_TURNAROUND = ("A5:4 E5:2 A5:2 C6:4 B5:4 | A5:4 F5:2 A5:2 C6:6 A5:2 | B5:4 G5:2 B5:2 D6:4 B5:4 |"
                     " G#5:4 B5:4 E6:8")
MELODY_A_OPENING = ("A4:2 C5:2 E5:2 A5:4 G5:2 E5:4 | F5:2 E5:2 C5:2 A4:4 C5:2 F5:4 |"
                    " G5:2 E5:2 C5:2 E5:4 G5:2 C6:4 | B5:6 A5:2 G5:4 D5:4 |"
                    " A4:2 C5:2 E5:2 A5:4 G5:2 A5:4 | C6:4 A5:2 F5:2 A5:4 C6:4 |")
MELODY_A = MELODY_A_OPENING + " D6:2 C6:2 A5:2 F5:2 D5:4 F5:4 | G#5:4 B5:4 E6:6 D6:2"
MELODY_A2 = MELODY_A_OPENING + " B5:4 G#5:2 E5:2 D6:4 B5:4 | A5:12 -:4"
MELODY_B = ("F5:6 E5:2 D5:4 F5:4 | D5:4 G5:4 B5:6 A5:2 | G5:6 E5:2 C5:4 E5:4 |"
            " A5:6 G5:2 F5:4 C6:4 | D6:6 C6:2 A5:4 F5:4 | G#5:6 A5:2 B5:4 E5:4 |"
            " C6:4 B5:2 A5:2 E5:4 A5:4 | B5:8 G#5:4 E5:4")
MELODY_BREAKDOWN = ("F5:8 A5:8 | B5:8 D6:8 | C6:16 | E6:8 C6:4 A5:4 | F5:8 A5:8 |"
                    " G5:8 B5:8 | G#5:8 B5:8 | E6:8 D6:4 B5:4")
MELODIES = {"intro": MELODY_INTRO, "a": MELODY_A, "a2": MELODY_A2, "b": MELODY_B,
            "breakdown": MELODY_BREAKDOWN, "a3": MELODY_A2, "turnaround": MELODY_TURNAROUND}

# Pumping eighth notes with octave jumps; the breakdown holds long roots instead.
BASS_DRIVE = "R:2 R:2 R:2 8:2 R:2 R:2 5:2 8:2"
BASS_HOLD = "R:6 R:2 5:8"

ROCK = drum_bar(kick="x.....x.x.....x.", snare="....X.......X...", hat="x.x.x.x.x.x.x.x.")
ROCK_CRASH = drum_bar(kick="x.....x.x.....x.", snare="....X.......X...", hat="..x.x.x.x.x.x.x.",
                      crash="X...............")
ROCK_BUSY = drum_bar(kick="x.....x.x.x...x.", snare="....X.......X..o", hat="xoxoxoxoxoxoxoxo")
FILL = drum_bar(kick="x.....x.x.......", snare="....X...x.xxX.x.", hat="x.x.x.x.........",
                tom_high="............x...", tom_mid="..............x.", floor="...............x")
SNARE_RUN = drum_bar(kick="x.....x.x.......", snare="....X...oooxxxXX", hat="x.x.x.x.........")
HATS_ONLY = drum_bar(kick="x.......x.......", hat="x.x.x.x.x.x.x.x.")
HATS_CRASH = drum_bar(kick="x.......x.......", hat="..x.x.x.x.x.x.x.", crash="X...............")
PULSE = drum_bar(kick="x...x...x...x...", shaker="oxoxoxoxoxoxoxox")
BUILD = drum_bar(kick="x...x...x...x...", snare="o.o.o.o.x.x.x.x.", shaker="oxoxoxoxoxoxoxox")
ROLL = drum_bar(kick="x...x...x...x...", snare="oooooooxxxxxXXXX", crash="...............X")

DRUMS = {
    "intro": [HATS_CRASH, HATS_ONLY, ROCK, FILL],
    "a": [ROCK_CRASH] + [ROCK] * 6 + [FILL],
    "a2": [ROCK_CRASH] + [ROCK] * 6 + [SNARE_RUN],
    "b": [ROCK_CRASH] + [ROCK_BUSY] * 6 + [FILL],
    "breakdown": [PULSE] * 4 + [BUILD] * 2 + [ROLL] * 2,
    "a3": [ROCK_CRASH] + [ROCK_BUSY] * 6 + [FILL],
    "turnaround": [ROCK, ROCK, ROCK, SNARE_RUN],
}


def compose():
    """Returns (bars, parts) of the play song."""
    song = chord_chart(" | ".join(chords for _, _, chords in SECTIONS))
    lead = Part("Square lead", 0, 80, volume=104, pan=64, reverb=40)
    brass = Part("Brass", 1, 61, volume=92, pan=44, reverb=50)
    guitar = Part("Muted guitar", 2, 28, volume=104, pan=84, reverb=30)
    strings = Part("Strings", 3, 48, volume=50, pan=64, reverb=70)
    bass = Part("Synth bass", 4, 38, volume=100, pan=64, reverb=10)
    drums = Part("Drums", DRUM_CHANNEL, 0, volume=100, pan=64, reverb=30)

    add_arpeggio(guitar, song, "0 1 2 1 3 1 2 1", key_number("A3"), key_number("A4"), 74)
    add_comping(strings, song, "x:16", key_number("E4"), key_number("E5"), 58)
    for name, first_bar, chords in SECTIONS:
        chart = chord_chart(chords)
        pattern = BASS_HOLD if name == "breakdown" else BASS_DRIVE
        add_bass(bass, shift(chart, first_bar), pattern, velocity=100)
        add_drums(drums, DRUMS[name], start_bar=first_bar)
        if name in MELODIES:
            add_melody(lead, MELODIES[name], start_bar=first_bar, velocity=90)
    # The last return of the tune is doubled by brass an octave below the lead.
    add_melody(brass, MELODY_A2, start_bar=36, velocity=80, transpose=-12)
    return BARS, [lead, brass, guitar, strings, bass, drums]


def shift(chart, first_bar):
    """A section's chart placed at its bar in the song."""
    return [(start + first_bar * BAR, steps, chord) for start, steps, chord in chart]
