# The help, result and ranking song (bgm3): a relaxed tune in F major, 90 beats a minute,
# 16 bars laid out A, B over gentle seventh chords (B's last bar turns back to A).
from arrange import (DRUM_CHANNEL, Part, add_bass, add_comping, add_drums, add_melody,
                     chord_chart, drum_bar, key_number)

BPM = 90
SWING_TICKS = 70  # off-beat eighths lean late, towards a lazy triplet feel

CHORDS_A = "Fmaj7 | Em7 A7 | Dm7 | Cm7 F7 | Bbmaj7 | Am7 | Gm7 | C7"
CHORDS_B = "Bbmaj7 | C7 | Am7 | Dm7 | Gm7 | C7 | Fmaj7 | Gm7 C7"

MELODY_A = ("C5:4 E5:4 A5:6 G5:2 | G5:4 E5:4 E5:2 C#5:2 E5:2 G5:2 | F5:12 E5:2 D5:2 |"
            " Eb5:4 G5:4 A5:4 F5:4 | D5:4 F5:4 A5:6 G5:2 | G5:4 E5:4 C5:8 |"
            " D5:2 F5:2 Bb5:4 A5:4 G5:4 | E5:8 -:4 C5:4")
MELODY_B = ("D5:4 F5:4 A5:8 | G5:4 Bb5:4 E5:8 | C6:6 A5:2 G5:4 E5:4 | F5:4 A5:4 D5:8 |"
            " Bb5:6 A5:2 G5:4 F5:4 | E5:4 G5:4 Bb5:4 D6:4 | C6:8 A5:4 F5:4 | G5:4 F5:4 E5:4 D5:4")

# A walking line: root, third, fifth and a half step into the next chord.
BASS = "R:4 3:4 5:4 A:4"
# The electric piano leans on the off-beats, laid back.
COMPING = "x:6 x:4 -:2 x:4"

RIDE = drum_bar(kick="x.......x.......", stick="....x.......x...", ride="x...x.x.x...x.x.",
                 pedal="....x.......x...")
RIDE_OPEN = drum_bar(kick="x.......x.......", stick="....x.......x...", ride="X...x.x.x...x.x.",
                      pedal="....x.......x...")
TURN = drum_bar(kick="x.......x.......", stick="....x...........", ride="x...x.x.x.......",
                tom_high="............o.o.", tom_low="..............ox")


def compose():
    """Returns (bars, parts) of the relaxed song."""
    song = chord_chart(CHORDS_A + " | " + CHORDS_B)
    vibes = Part("Vibraphone", 0, 11, volume=118, pan=70, reverb=70, chorus=20, swing=SWING_TICKS)
    piano = Part("Electric piano", 1, 4, volume=100, pan=50, reverb=60, chorus=30, swing=SWING_TICKS)
    strings = Part("Strings", 2, 49, volume=84, pan=64, reverb=80, swing=SWING_TICKS)
    bass = Part("Bass", 3, 32, volume=116, pan=64, reverb=20, swing=SWING_TICKS)
    drums = Part("Drums", DRUM_CHANNEL, 0, volume=104, pan=64, reverb=40, swing=SWING_TICKS)

    add_melody(vibes, MELODY_A, start_bar=0, velocity=84)
    add_melody(vibes, MELODY_B, start_bar=8, velocity=88)
    add_comping(piano, song, COMPING, key_number("F3"), key_number("F4"), 64)
    # Strings join for the second half only, so the tune breathes out and back in.
    add_comping(strings, chord_chart(CHORDS_B), "x:16", key_number("A3"), key_number("C5"), 50, start_bar=8)
    add_bass(bass, song, BASS, low=key_number("E2"), velocity=92)
    add_drums(drums, [RIDE_OPEN] + [RIDE] * 6 + [TURN] + [RIDE_OPEN] + [RIDE] * 6 + [TURN])
    return 16, [vibes, piano, strings, bass, drums]
