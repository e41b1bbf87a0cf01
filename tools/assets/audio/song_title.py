# The title song (bgm1): a cheerful tune in C major, 132 beats a minute, 24 bars
# laid out A, B, A' (the last bar turns back to the first).
from arrange import (DRUM_CHANNEL, Part, add_arpeggio, add_bass, add_comping, add_drums,
                     add_melody, chord_chart, drum_bar, key_number)

BPM = 132

CHORDS_A = "C | Em | F | G | C | Am | Dm G | C"
CHORDS_B = "F | G | Em | Am | Dm | G | Em A7 | Dm G"
CHORDS_A2 = "C | Em | F | G | C | Am | Dm7 G7 | C G7"

# One motif climbing through the first three chords, then a breath on the dominant.
MELODY_A_OPENING = ("G5:2 E5:2 G5:2 C6:2 D6:2 C6:2 G5:4 | G5:2 E5:2 G5:2 B5:2 A5:2 G5:2 E5:4 |"
                    " A5:2 F5:2 A5:2 C6:2 D6:2 C6:2 A5:4 | B5:4 A5:2 G5:2 D5:8 |")
MELODY_A = MELODY_A_OPENING + (
    " G5:2 E5:2 G5:2 C6:2 E6:4 D6:4 | C6:4 A5:2 C6:2 E6:8 |"
    " D6:2 C6:2 A5:2 F5:2 B5:2 D6:2 C6:2 B5:2 | C6:10 -:2 G5:4")
MELODY_B = ("A5:6 G5:2 F5:4 A5:4 | G5:6 F5:2 D5:4 B4:4 | E5:4 G5:4 B5:4 E6:4 |"
            " D6:2 C6:2 B5:2 A5:2 E5:8 | F5:4 A5:4 D6:6 C6:2 | B5:4 G5:4 D5:8 |"
            " E5:2 G5:2 B5:4 C#6:4 A5:4 | D6:6 A5:2 B5:4 G5:4")
MELODY_A2 = MELODY_A_OPENING + (
    " G5:2 E5:2 G5:2 C6:2 E6:2 F6:2 E6:2 D6:2 | C6:4 E6:4 A6:8 |"
    " F6:2 E6:2 D6:2 C6:2 B5:2 C6:2 D6:2 B5:2 | C6:8 -:2 G5:2 A5:2 B5:2")

# A bouncing bass: root, a pickup, fifth and octave, and a step of the scale into the next chord
# (a chromatic step would clash with the tune's diatonic line).
BASS = "R:3 R:1 5:2 8:2 R:2 5:2 8:2 A:2"
C_MAJOR = (0, 2, 4, 5, 7, 9, 11)
STRUM = "x:3 x:3 x:2"

GROOVE = drum_bar(kick="x.....x.x.......", snare="....x.......x...", hat="x.o.x.o.x.o.x.o.")
GROOVE_CRASH = drum_bar(kick="x.....x.x.......", snare="....x.......x...", hat="..o.x.o.x.o.x.o.",
                        crash="X...............")
GROOVE_LIFT = drum_bar(kick="x.....x.x.......", snare="....x.......x...", hat="x.o.x.o.x.o.x.o.",
                       tamb="....x.......x...", open="..............x.")
FILL = drum_bar(kick="x.....x.x.......", snare="....x.....x.X...", hat="x.o.x.o.x.o.....",
                tom_high="............xx..", tom_mid="..............xx")
TOM_FILL = drum_bar(kick="x.....x.x.......", snare="....x...........", hat="x.o.x.o.........",
                    tom_high="........xx......", tom_mid="..........xx....",
                    tom_low="............xx..", floor="..............xX")
SECTION_DRUMS = [GROOVE_CRASH] + [GROOVE] * 6 + [FILL]
LIFT_DRUMS = [GROOVE_CRASH] + [GROOVE_LIFT] * 6 + [TOM_FILL]


def compose():
    """Returns (bars, parts) of the title song."""
    song = chord_chart(" | ".join((CHORDS_A, CHORDS_B, CHORDS_A2)))
    middle = chord_chart(CHORDS_B)
    melody = Part("Flute", 0, 73, volume=104, pan=64, reverb=50)
    bells = Part("Glockenspiel", 1, 9, volume=110, pan=80, reverb=60)
    guitar = Part("Steel guitar", 2, 25, volume=92, pan=40, reverb=40)
    marimba = Part("Marimba", 3, 12, volume=116, pan=90, reverb=40)
    strings = Part("Strings", 4, 48, volume=46, pan=64, reverb=70)
    bass = Part("Bass", 5, 33, volume=100, pan=64, reverb=10)
    drums = Part("Drums", DRUM_CHANNEL, 0, volume=96, pan=64, reverb=30)

    for bar, tune in ((0, MELODY_A), (8, MELODY_B), (16, MELODY_A2)):
        add_melody(melody, tune, start_bar=bar, velocity=92)
    add_comping(guitar, song, STRUM, key_number("E3"), key_number("G4"), 70)
    add_bass(bass, song, BASS, velocity=96, scale=C_MAJOR)
    # The middle section lifts with a marimba running through the chords and a string pad;
    # the return of the tune gets a glockenspiel doubling the flute.
    add_arpeggio(marimba, middle, "0 1 2 3 2 1 2 1", key_number("C4"), key_number("C5"), 84, start_bar=8)
    add_comping(strings, middle, "x:16", key_number("F3"), key_number("A4"), 62, start_bar=8)
    add_melody(bells, MELODY_A2, start_bar=16, velocity=76)
    add_drums(drums, SECTION_DRUMS + LIFT_DRUMS + SECTION_DRUMS)
    return 24, [melody, bells, guitar, marimba, strings, bass, drums]
