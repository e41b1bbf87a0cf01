#!/usr/bin/env python3
"""Prints what the browser build needs to know of a Standard MIDI File: the 64-bit FNV-1a digest
of its bytes as 16 hex digits (the name its rendition is given, which the browser backend
computes again from the bytes the game plays) and its length in seconds up to the end of its
longest track (where the song loops, before the synthesizer's release tail)."""
import struct
import sys


def digest(data):
    value = 0xCBF29CE484222325
    for byte in data:
        value = ((value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return f"{value:016x}"


def read_varlen(data, at):
    value = 0
    while True:
        byte = data[at]
        at += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, at


def track_events(data, at, end):
    """Yields (absolute tick, tempo or None) for every event of one track."""
    tick, status = 0, 0
    while at < end:
        delta, at = read_varlen(data, at)
        tick += delta
        if data[at] & 0x80:
            status = data[at]
            at += 1
        if status == 0xFF:
            kind = data[at]
            length, at = read_varlen(data, at + 1)
            tempo = int.from_bytes(data[at:at + 3], "big") if kind == 0x51 else None
            yield tick, tempo
            at += length
        elif status in (0xF0, 0xF7):
            length, at = read_varlen(data, at)
            at += length
            yield tick, None
        else:
            at += 1 if status & 0xF0 in (0xC0, 0xD0) else 2
            yield tick, None


def length_seconds(data):
    _, _, division = struct.unpack(">HHH", data[8:14])
    tempos, last_tick, at = [], 0, 14
    while at + 8 <= len(data):
        size = struct.unpack(">I", data[at + 4:at + 8])[0]
        if data[at:at + 4] == b"MTrk":
            for tick, tempo in track_events(data, at + 8, at + 8 + size):
                last_tick = max(last_tick, tick)
                if tempo is not None:
                    tempos.append((tick, tempo))
        at += 8 + size
    tempos.sort(key=lambda change: change[0])  # stable: a later change at the same tick wins
    seconds, tick, tempo = 0.0, 0, 500000
    for change_tick, change_tempo in tempos:
        if change_tick > last_tick:
            break
        seconds += (change_tick - tick) * tempo / division / 1e6
        tick, tempo = change_tick, change_tempo
    return seconds + (last_tick - tick) * tempo / division / 1e6


if __name__ == "__main__":
    song = open(sys.argv[1], "rb").read()
    print(digest(song), f"{length_seconds(song):.4f}")
