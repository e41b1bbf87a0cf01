# Writes float signals as 16-bit PCM WAV files (mono, or stereo from a pair of channels).
import wave

import numpy as np

from dsp import RATE


def to_pcm16(signal):
    """Float -1..1 to little-endian 16-bit samples, rounded and kept inside -32767..32767."""
    scaled = np.clip(np.round(signal * 32767.0), -32767, 32767)
    return scaled.astype("<i2")


def write_wav(path, *channels):
    """One array writes a mono file; two arrays of equal length write left and right."""
    frames = np.stack([to_pcm16(c) for c in channels], axis=1)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(len(channels))
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames.tobytes())
