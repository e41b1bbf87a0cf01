# Checks the game's sound effects (WAV) and songs (Standard MIDI Files) under an assets folder.
# Run: python3 tests/assets/check_audio.py <repo>/assets   (exit status 0 when all pass)
import array
import pathlib
import struct
import sys
import unittest

ASSETS = pathlib.Path(".")
FULL_SCALE = 32767

# Sound, shortest and longest sensible length in seconds, whether it plays at volume 51
# (about -7 dB) and must stay loud enough for that. The cursor tick repeats every four
# frames (100 ms) and must end before the next one; the slurp must fit a 13-frame bite.
SOUNDS = (
    ("Suction.wav", 0.15, 0.325, True),
    ("Landing.wav", 0.2, 2.0, False),
    ("puti.wav", 0.1, 1.0, False),
    ("select2.wav", 0.02, 0.1, True),
    ("select.wav", 0.1, 1.5, True),
    ("clear.wav", 0.3, 2.5, True),
    ("bonus.wav", 0.5, 3.0, False),
)

# Song and the least time it must play before it loops.
SONGS = (("bgm1.mid", 30.0), ("bgm2.mid", 60.0), ("bgm3.mid", 30.0))
DRUM_CHANNEL = 9


def read_wav(path):
    """Returns (channels, rate, bits, samples as a list of ints) of a PCM WAV file."""
    data = path.read_bytes()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError("not a RIFF/WAVE file")
    chunks, offset = {}, 12
    while offset + 8 <= len(data):
        kind, size = data[offset:offset + 4], struct.unpack_from("<I", data, offset + 4)[0]
        chunks[kind] = data[offset + 8:offset + 8 + size]
        offset += 8 + size + (size & 1)
    audio_format, channels, rate, _, _, bits = struct.unpack_from("<HHIIHH", chunks[b"fmt "])
    if audio_format != 1:
        raise ValueError(f"format {audio_format} is not PCM")
    samples = array.array("h")
    samples.frombytes(chunks[b"data"][: len(chunks[b"data"]) // 2 * 2])
    if sys.byteorder == "big":
        samples.byteswap()
    return channels, rate, bits, list(samples)


class SoundEffects(unittest.TestCase):
    def test_every_sound(self):
        for name, shortest, longest, attenuated in SOUNDS:
            with self.subTest(sound=name):
                self.check_sound(ASSETS / "sound" / name, shortest, longest, attenuated)

    def check_sound(self, path, shortest, longest, attenuated):
        channels, rate, bits, samples = read_wav(path)
        self.assertIn(channels, (1, 2))
        self.assertIn(rate, (22050, 44100))
        self.assertEqual(bits, 16)
        seconds = len(samples) / channels / rate
        self.assertGreaterEqual(seconds, shortest)
        self.assertLessEqual(seconds, longest)
        peak = max(abs(s) for s in samples)
        self.assertLess(peak, FULL_SCALE, "clipped")
        self.assertGreaterEqual(peak, FULL_SCALE // 2, "not normalised")
        edge = 4 * channels
        self.assertLessEqual(max(abs(s) for s in samples[:edge] + samples[-edge:]), FULL_SCALE // 100,
                             "clicks at the start or end")
        self.assertLess(abs(sum(samples) / len(samples)), FULL_SCALE * 0.02, "DC offset")
        if attenuated:
            rms = (sum(s * s for s in samples) / len(samples)) ** 0.5
            self.assertGreaterEqual(peak, FULL_SCALE * 0.85)
            self.assertGreaterEqual(rms, FULL_SCALE * 0.08, "too quiet to hear at -7 dB")


class MidiReader:
    """A small SMF reader: the header, and per track its events as (tick, status, data)."""

    def __init__(self, data):
        if data[:4] != b"MThd":
            raise ValueError("no MThd header")
        length, self.format, count, self.division = struct.unpack_from(">IHHH", data, 4)
        if self.division & 0x8000:
            raise ValueError("SMPTE time division")
        self.tracks, offset = [], 8 + length
        for _ in range(count):
            if data[offset:offset + 4] != b"MTrk":
                raise ValueError("missing MTrk chunk")
            size = struct.unpack_from(">I", data, offset + 4)[0]
            self.tracks.append(self.read_track(data[offset + 8:offset + 8 + size]))
            offset += 8 + size

    @staticmethod
    def variable_length(body, at):
        value = 0
        while True:
            byte = body[at]
            value = (value << 7) | (byte & 0x7F)
            at += 1
            if not byte & 0x80:
                return value, at

    def read_track(self, body):
        events, at, tick, running = [], 0, 0, None
        while at < len(body):
            delta, at = self.variable_length(body, at)
            tick += delta
            status = body[at]
            if status & 0x80:
                at += 1
            elif running is None:
                raise ValueError("running status with no status before it")
            else:
                status = running
            if status == 0xFF:
                kind = body[at]
                size, at = self.variable_length(body, at + 1)
                events.append((tick, 0xFF, bytes([kind]) + body[at:at + size]))
                at += size
            elif status in (0xF0, 0xF7):
                size, at = self.variable_length(body, at)
                at += size
            else:
                running = status
                size = 1 if status & 0xF0 in (0xC0, 0xD0) else 2
                events.append((tick, status, body[at:at + size]))
                at += size
        return events


class Song:
    """What a parsed file says about its music: notes, programs, tempo and its end."""

    def __init__(self, reader):
        self.reader = reader
        self.notes = []          # (channel, key, start, end)
        self.programs = {}       # channel -> tick of its first program change
        self.tempos = [(0, 500000)]
        self.bar_ticks = 4 * reader.division
        self.hanging = []
        self.track_ends = []
        for events in reader.tracks:
            self.read_events(events)
        self.end = max(self.track_ends)

    def read_events(self, events):
        sounding = {}
        for tick, status, data in events:
            if status == 0xFF:
                self.read_meta(tick, data)
                continue
            kind, channel = status & 0xF0, status & 0x0F
            if kind == 0xC0:
                self.programs.setdefault(channel, tick)
            elif kind == 0x90 and data[1] > 0:
                sounding.setdefault((channel, data[0]), []).append(tick)
            elif kind in (0x80, 0x90) and sounding.get((channel, data[0])):
                start = sounding[(channel, data[0])].pop(0)
                self.notes.append((channel, data[0], start, tick))
        self.hanging += [key for key, starts in sounding.items() if starts]
        if not events or events[-1][1:] != (0xFF, b"\x2F"):
            raise ValueError("a track does not close with an end-of-track")
        self.track_ends.append(events[-1][0])

    def read_meta(self, tick, data):
        if data[0] == 0x51:
            self.tempos.append((tick, int.from_bytes(data[1:4], "big")))
        elif data[0] == 0x58:
            self.bar_ticks = data[1] * self.reader.division * 4 // (1 << data[2])

    def seconds(self, tick):
        """Playing time from the start to `tick`, following every tempo change."""
        total, last_tick, tempo = 0.0, 0, 500000
        for change_tick, change_tempo in sorted(self.tempos):
            if change_tick >= tick:
                break
            total += (change_tick - last_tick) * tempo / self.reader.division / 1e6
            last_tick, tempo = change_tick, change_tempo
        return total + (tick - last_tick) * tempo / self.reader.division / 1e6

    def longest_silence(self):
        """Ticks of the longest stretch with no note sounding, the end of the loop included."""
        longest, covered = 0, 0
        for _, _, start, end in sorted(self.notes, key=lambda n: n[2]):
            longest = max(longest, start - covered)
            covered = max(covered, end)
        return max(longest, self.end - covered)


def load_song(name):
    return Song(MidiReader((ASSETS / "bgm" / name).read_bytes()))


class Songs(unittest.TestCase):
    def test_every_song(self):
        for name, least_seconds in SONGS:
            with self.subTest(song=name):
                self.check_song(load_song(name), least_seconds)

    def check_song(self, song, least_seconds):
        self.assertEqual(song.reader.format, 1)
        self.assertGreaterEqual(len(song.reader.tracks), 4)
        self.assertEqual(set(song.track_ends), {song.end}, "tracks end at different ticks")
        self.assertEqual(song.end % song.bar_ticks, 0, "the loop point is not on a bar line")
        self.assertEqual(song.hanging, [], "notes left sounding")
        self.assertTrue(all(end <= song.end for _, _, _, end in song.notes), "a note outlasts the song")
        channels = {channel for channel, _, _, _ in song.notes}
        self.assertIn(DRUM_CHANNEL, channels)
        self.assertGreaterEqual(len(channels), 4, "melody, harmony, bass and drums")
        for channel in channels - {DRUM_CHANNEL}:
            first_note = min(start for c, _, start, _ in song.notes if c == channel)
            self.assertIn(channel, song.programs, f"channel {channel + 1} has no program")
            self.assertEqual(song.programs[channel], 0, f"channel {channel + 1} program not at the start")
            self.assertLessEqual(song.programs[channel], first_note)
        self.assertGreaterEqual(song.seconds(song.end), least_seconds)
        self.assertLess(song.seconds(song.longest_silence()), 2.0, "a long silence")

    def test_play_song_is_the_longest(self):
        lengths = {name: (lambda s: s.seconds(s.end))(load_song(name)) for name, _ in SONGS}
        self.assertEqual(max(lengths, key=lengths.get), "bgm2.mid")


class Readers(unittest.TestCase):
    """The readers themselves must catch broken files, or the checks above prove nothing."""

    def test_variable_length_quantities(self):
        for encoded, value in ((b"\x00", 0), (b"\x7F", 127), (b"\x81\x00", 128), (b"\xFF\x7F", 16383)):
            with self.subTest(encoded=encoded.hex()):
                self.assertEqual(MidiReader.variable_length(encoded, 0), (value, len(encoded)))

    def test_hanging_note_and_missing_end_are_found(self):
        header = b"MThd" + struct.pack(">IHHH", 6, 1, 1, 480)
        hanging = b"\x00\x99\x24\x64\x83\x60\xFF\x2F\x00"
        song = Song(MidiReader(header + b"MTrk" + struct.pack(">I", len(hanging)) + hanging))
        self.assertEqual(song.hanging, [(9, 0x24)])
        self.assertEqual(song.end, 480)
        unclosed = b"\x00\x99\x24\x64\x60\x89\x24\x00"
        with self.assertRaises(ValueError):
            Song(MidiReader(header + b"MTrk" + struct.pack(">I", len(unclosed)) + unclosed))

    def test_running_status_and_tempo(self):
        header = b"MThd" + struct.pack(">IHHH", 6, 1, 1, 480)
        body = (b"\x00\xFF\x51\x03\x07\xA1\x20"     # 120 beats a minute
                b"\x00\x90\x3C\x40\x83\x60\x3C\x00"  # running status: the second event is a note-off
                b"\x00\xFF\x2F\x00")
        song = Song(MidiReader(header + b"MTrk" + struct.pack(">I", len(body)) + body))
        self.assertEqual(song.notes, [(0, 0x3C, 0, 480)])
        self.assertAlmostEqual(song.seconds(960), 1.0)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: check_audio.py ASSETS_DIR")
    ASSETS = pathlib.Path(sys.argv[1])
    unittest.main(argv=sys.argv[:1], verbosity=2)
