# Turns written-out music into MIDI notes: melodies in text, chord charts, bass and
# accompaniment patterns, voiced chords and drum grids. Time is counted in sixteenth steps.
from dataclasses import dataclass, field

from midi_file import PPQ, Track, write_midi

STEP = PPQ // 4       # ticks in a sixteenth note
BAR = 16              # sixteenths in a 4/4 bar
DRUM_CHANNEL = 9      # General MIDI percussion: channel 10 counted from 1

NOTE_OFFSETS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD_SHAPES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
                "maj7": (0, 4, 7, 11), "sus4": (0, 5, 7), "dim": (0, 3, 6)}
DRUM_KEYS = {"kick": 36, "stick": 37, "snare": 38, "clap": 39, "floor": 41, "hat": 42,
             "pedal": 44, "tom_low": 45, "open": 46, "tom_mid": 47, "tom_high": 50,
             "crash": 49, "ride": 51, "bell": 53, "tamb": 54, "shaker": 70}
DRUM_VELOCITY = {"X": 118, "x": 96, "o": 66, "-": 44}


def semitones_above_c(letters):
    """'C' 0 … 'B' 11, each '#' after the letter one up and each 'b' one down."""
    return NOTE_OFFSETS[letters[0]] + letters.count("#") - letters.count("b")


def pitch_class(letters):
    return semitones_above_c(letters) % 12


def key_number(name):
    """'C4' is 60 (middle C), 'A4' 69, 'Bb3' 58."""
    letters = name.rstrip("0123456789")
    return 12 * (int(name[len(letters):]) + 1) + semitones_above_c(letters)


@dataclass(frozen=True)
class Chord:
    root: int          # pitch class
    intervals: tuple   # semitones above the root

    @staticmethod
    def parse(symbol):
        size = 2 if len(symbol) > 1 and symbol[1] in "#b" else 1
        return Chord(pitch_class(symbol[:size]), CHORD_SHAPES[symbol[size:]])

    def tones(self):
        return [(self.root + i) % 12 for i in self.intervals]


def read_timed(text, bar_check=True):
    """Tokens 'WHAT:STEPS' laid end to end; '|' marks a bar line and each bar must fill
    exactly 16 steps, which catches slips in the written music. Yields (step, steps, what)."""
    step = 0
    for bar_number, bar in enumerate(text.split("|")):
        bar_start = step
        for token in bar.split():
            what, length = token.split(":")
            yield step, int(length), what
            step += int(length)
        if bar_check and step - bar_start != BAR:
            raise ValueError(f"bar {bar_number + 1} holds {step - bar_start} steps: {bar!r}")


def chord_chart(text):
    """'C | Am | Dm G7 | …': one bar each, a bar's chords sharing it evenly.
    Returns (start step, steps, Chord) for every chord."""
    chart = []
    for index, bar in enumerate(text.split("|")):
        symbols = bar.split()
        share = BAR // len(symbols)
        for k, symbol in enumerate(symbols):
            chart.append((index * BAR + k * share, share, Chord.parse(symbol)))
    return chart


@dataclass
class Part:
    """One instrument: its own track and channel, General MIDI program and mix settings."""
    name: str
    channel: int
    program: int
    volume: int
    pan: int = 64
    reverb: int = 40
    chorus: int = 0
    swing: int = 0     # ticks by which every off-beat eighth is played late
    notes: list = field(default_factory=list)  # (step, steps, key, velocity)

    def add(self, step, steps, key, velocity):
        self.notes.append((step, steps, key, velocity))

    def to_track(self):
        track = Track(self.name)
        if self.channel != DRUM_CHANNEL:
            track.program(0, self.channel, self.program)
        for number, value in ((7, self.volume), (10, self.pan), (91, self.reverb), (93, self.chorus)):
            track.control(0, self.channel, number, value)
        release = 0 if self.channel == DRUM_CHANNEL else STEP // 8
        for step, steps, key, velocity in self.notes:
            start, end = self.tick_of(step), self.tick_of(step + steps) - release
            track.note(start, max(end - start, STEP // 2), self.channel, key, humanise(velocity, step, key))
        return track

    def tick_of(self, step):
        """Where a step falls in time; with swing the second eighth of each beat comes late."""
        return step * STEP + (self.swing if step % 4 == 2 else 0)


def humanise(velocity, step, key):
    """A small fixed wobble in loudness so repeated notes do not sound machine-stamped."""
    return max(1, min(127, velocity + (step * 5 + key * 3) % 7 - 3))


def add_melody(part, text, start_bar=0, velocity=96, transpose=0):
    """Notes written as 'E5:4 G5:2 -:2 ~:4' (rest '-', tie '~' lengthens the last note)."""
    origin = start_bar * BAR
    for step, steps, what in read_timed(text):
        if what == "-":
            continue
        if what == "~":
            last_step, last_steps, key, vel = part.notes.pop()
            part.notes.append((last_step, last_steps + steps, key, vel))
            continue
        accent = 8 if step % 4 == 0 else 0
        part.add(origin + step, steps, key_number(what) + transpose, velocity + accent)


def chord_degree(chord, degree, next_chord, low, scale=None):
    """A bass degree of the chord: R root, 3 third, 5 fifth, 7 seventh (or octave when the
    chord has none), 8 octave, A a half step under the next chord's root (an approach) or, with a
    scale given, the nearest note of the scale under it."""
    root = low + (chord.root - low) % 12
    if degree == "R":
        return root
    if degree == "8":
        return root + 12
    if degree == "A":
        target = low + (next_chord.root - low) % 12
        step = 1 if scale is None or (target - 1) % 12 in scale else 2
        return target - step
    index = {"3": 1, "5": 2, "7": 3}[degree]
    return root + (chord.intervals[index] if index < len(chord.intervals) else 12)


def add_bass(part, chart, pattern, low=key_number("E2"), velocity=100, start_bar=0, scale=None):
    """Repeats the pattern ('R:4 5:2 8:2', '-' a rest) over each chord, cut at its end; scale
    (pitch classes) keeps the approach notes inside the key."""
    steps_in_pattern = list(read_timed(pattern, bar_check=False))
    for index, (start, length, chord) in enumerate(chart):
        following = chart[(index + 1) % len(chart)][2]
        for offset, steps, degree in cycle_over(steps_in_pattern, length):
            if degree != "-":
                key = chord_degree(chord, degree, following, low, scale)
                part.add(start_bar * BAR + start + offset, steps, key, velocity + (6 if offset == 0 else 0))


def cycle_over(pattern, length):
    """The pattern repeated from the start of a span of `length` steps, the last note cut short."""
    period = pattern[-1][0] + pattern[-1][1]
    for repeat_start in range(0, length, period):
        for offset, steps, what in pattern:
            if repeat_start + offset < length:
                yield repeat_start + offset, min(steps, length - repeat_start - offset), what


def voice_chords(chart, low, high):
    """Close voicings inside low..high, each chosen to move as little as possible from the one
    before it, as a keyboard player's hands would. Voicings with a minor second between two
    neighbouring notes (a major seventh stacked over its root's half step) sound like a wrong
    note in a soft pad, so one without is taken where the range allows, and otherwise the
    seventh is left out of that chord."""
    voicings = []
    previous = None
    for _, _, chord in chart:
        candidates = []
        for bottom in range(low, high - 6):
            if bottom % 12 in chord.tones():
                shape = stack_from(bottom, chord)
                if shape[-1] <= high:
                    candidates.append(shape)
        clean = [shape for shape in candidates if not has_minor_second(shape)]
        if not clean:
            clean = [without_clashing_seventh(shape, chord) for shape in candidates]
        centre = (low + high) / 2
        previous_centre = sum(previous) / len(previous) if previous else centre
        voicings.append(min(clean, key=lambda s: abs(sum(s) / len(s) - previous_centre)))
        previous = voicings[-1]
    return voicings


def has_minor_second(keys):
    return any(upper - lower == 1 for lower, upper in zip(keys, keys[1:]))


def without_clashing_seventh(keys, chord):
    """The voicing less its seventh when that seventh sits a half step from a neighbour."""
    if len(chord.intervals) < 4:
        return keys
    seventh = (chord.root + chord.intervals[3]) % 12
    return [k for k in keys if not (k % 12 == seventh and (k + 1 in keys or k - 1 in keys))]


def stack_from(bottom, chord):
    """The chord's tones stacked upward from `bottom`, each once, within an octave and a bit."""
    keys = [bottom]
    for key in range(bottom + 1, bottom + 12):
        if key % 12 in chord.tones():
            keys.append(key)
    return keys


def add_comping(part, chart, rhythm, low, high, velocity=72, start_bar=0):
    """Plays voiced chords on a rhythm ('x:3 -:3 x:2'), repeated over each chord."""
    hits = list(read_timed(rhythm, bar_check=False))
    for (start, length, _), voicing in zip(chart, voice_chords(chart, low, high)):
        for offset, steps, what in cycle_over(hits, length):
            if what != "-":
                for key in voicing:
                    part.add(start_bar * BAR + start + offset, steps, key, velocity - (4 if offset % 4 else 0))


def add_arpeggio(part, chart, order, low, high, velocity=70, step_length=2, start_bar=0):
    """Runs through each chord's voiced tones in the given order ('0 1 2 3 2 1'), one note
    every `step_length` steps; index 3 of a triad is its bottom note an octave up."""
    indexes = [int(i) for i in order.split()]
    for (start, length, _), voicing in zip(chart, voice_chords(chart, low, high)):
        tones = voicing + [voicing[0] + 12]
        for n, offset in enumerate(range(0, length, step_length)):
            index = indexes[n % len(indexes)]
            key = tones[index] if index < len(voicing) else tones[-1]
            part.add(start_bar * BAR + start + offset, step_length, key, velocity + (8 if offset % 4 == 0 else 0))


def drum_bar(**lines):
    """One bar of drums: instrument=16 characters, X accent, x normal, o soft, - ghost."""
    for name, line in lines.items():
        assert len(line) == BAR and name in DRUM_KEYS, name
    return lines


def add_drums(part, bars, start_bar=0):
    """Lays drum bars end to end from start_bar."""
    for index, bar in enumerate(bars):
        for name, line in bar.items():
            for step, mark in enumerate(line):
                if mark in DRUM_VELOCITY:
                    part.add((start_bar + index) * BAR + step, 1, DRUM_KEYS[name], DRUM_VELOCITY[mark])


def write_song(path, title, bpm, bars, parts):
    """The conductor track (name, tempo, 4/4) and one track a part, all ending on the last
    bar line so the song loops without a gap. Every part silences its channel on that bar line:
    a player ends a song only once its last voice has died away, and a long-ringing sample
    would otherwise leave seconds of near-silence before the loop starts again."""
    conductor = Track(title)
    conductor.tempo(0, bpm)
    conductor.time_signature(0, 4)
    end_tick = bars * BAR * STEP
    tracks = [conductor]
    for part in parts:
        assert all(step + steps <= bars * BAR for step, steps, _, _ in part.notes), part.name
        track = part.to_track()
        track.silence(end_tick, part.channel)
        tracks.append(track)
    write_midi(path, tracks, end_tick)
    return bars * 4 * 60.0 / bpm
