# A small Standard MIDI File writer: format 1, one conductor track plus one track a part.
import struct

PPQ = 480  # ticks per quarter note

# Events at the same tick are written in this order: setup first, then note-offs before
# note-ons so that a note repeated on the same key is released before it strikes again, and a
# channel's silencing last (a note-off after it can leave a drum voice ringing on).
ORDER_META, ORDER_SETUP, ORDER_OFF, ORDER_ON, ORDER_SILENCE = range(5)
ALL_SOUND_OFF = 120   # the controller that stops every voice of a channel at once


def variable_length(value):
    """The SMF variable-length quantity: 7 bits a byte, high bit set on all but the last."""
    groups = [value & 0x7F]
    value >>= 7
    while value:
        groups.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(groups))


class Track:
    """Events of one track kept by absolute tick; serialised with delta times at the end."""

    def __init__(self, name):
        self.events = []
        self.meta(0, 0x03, name.encode("ascii"))

    def _add(self, tick, order, data):
        self.events.append((tick, order, len(self.events), bytes(data)))

    def meta(self, tick, kind, payload):
        self._add(tick, ORDER_META, bytes([0xFF, kind]) + variable_length(len(payload)) + payload)

    def tempo(self, tick, bpm):
        self.meta(tick, 0x51, struct.pack(">I", round(60_000_000 / bpm))[1:])

    def time_signature(self, tick, beats, beat_unit_log2=2):
        self.meta(tick, 0x58, bytes([beats, beat_unit_log2, 24, 8]))

    def program(self, tick, channel, number):
        self._add(tick, ORDER_SETUP, [0xC0 | channel, number])

    def control(self, tick, channel, number, value):
        self._add(tick, ORDER_SETUP, [0xB0 | channel, number, value])

    def silence(self, tick, channel):
        """Every voice of the channel stops at tick, after the other events of that tick."""
        self._add(tick, ORDER_SILENCE, [0xB0 | channel, ALL_SOUND_OFF, 0])

    def note(self, tick, length, channel, key, velocity):
        assert length > 0 and 0 <= key < 128 and 1 <= velocity < 128
        self._add(tick, ORDER_ON, [0x90 | channel, key, velocity])
        self._add(tick + length, ORDER_OFF, [0x80 | channel, key, 0])

    def last_tick(self):
        return max(event[0] for event in self.events)

    def to_chunk(self, end_tick):
        """The MTrk chunk, closed by an end-of-track exactly at end_tick (the loop point)."""
        assert self.last_tick() <= end_tick, "an event lies beyond the end of the song"
        body = bytearray()
        now = 0
        for tick, _, _, data in sorted(self.events):
            body += variable_length(tick - now) + data
            now = tick
        body += variable_length(end_tick - now) + b"\xFF\x2F\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def write_midi(path, tracks, end_tick):
    """Writes a format-1 file; every track ends at end_tick so the song loops on a bar line."""
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ)
    with open(path, "wb") as out:
        out.write(header + b"".join(track.to_chunk(end_tick) for track in tracks))
