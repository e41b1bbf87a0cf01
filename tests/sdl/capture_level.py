#!/usr/bin/env python3
"""Prints the peak and RMS level, in dBFS, of a capture of SDL's disk audio driver (raw 32-bit
float samples, as the game's mixer gives them), from byte FROM on; "-inf" for silence.

Usage: capture_level.py FILE [FROM]
"""
import array
import math
import sys


def levels(path, start=0):
    samples = array.array("f")
    with open(path, "rb") as capture:
        capture.seek(start - start % 4)
        data = capture.read()
    samples.frombytes(data[: len(data) - len(data) % 4])
    if not samples:
        return float("-inf"), float("-inf")
    peak = max(abs(s) for s in samples)
    rms = math.sqrt(sum(s * s for s in samples) / len(samples))
    decibels = lambda x: 20 * math.log10(x) if x > 0 else float("-inf")
    return decibels(peak), decibels(rms)


if __name__ == "__main__":
    peak, rms = levels(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 0)
    print(f"{peak:.1f} {rms:.1f}")
