# Building blocks for the sound effects: oscillators, noise, envelopes, filters and levels.
# Signals are float64 numpy arrays at RATE samples a second, roughly within -1..1.
import numpy as np

RATE = 44100


def sample_count(seconds):
    return int(round(seconds * RATE))


def noise(count, seed):
    """White noise in -1..1 from a hashed sample counter, so every run gives the same bytes."""
    with np.errstate(over="ignore"):
        x = np.arange(count, dtype=np.uint64) + np.uint64(seed) * np.uint64(0x9E3779B97F4A7C15)
        # splitmix64 finaliser: a counter becomes well-spread bits
        x = (x ^ (x >> np.uint64(30))) * np.uint64(0xBF58476D1CE4E5B9)
        x = (x ^ (x >> np.uint64(27))) * np.uint64(0x94D049BB133111EB)
        x = x ^ (x >> np.uint64(31))
    return (x >> np.uint64(11)).astype(np.float64) / float(1 << 52) - 1.0


def phase_of(frequency, count):
    """Running phase (radians) of an oscillator whose frequency may change every sample."""
    hz = np.broadcast_to(np.asarray(frequency, dtype=np.float64), (count,))
    return np.cumsum(2.0 * np.pi * hz / RATE) - 2.0 * np.pi * hz[0] / RATE


def sine(frequency, count):
    return np.sin(phase_of(frequency, count))


def harmonics(frequency, count, weights):
    """A tone built from partials k·f with the given weights; partials above 18 kHz are left
    out so nothing folds back."""
    phase = phase_of(frequency, count)
    top = float(np.max(frequency))
    out = np.zeros(count)
    for k, weight in enumerate(weights, start=1):
        if k * top < 18000.0:
            out += weight * np.sin(k * phase)
    return out


def glide(start, end, count, curve=1.0):
    """A value moving from start to end over count samples; curve > 1 moves late, < 1 early."""
    return start + (end - start) * np.linspace(0.0, 1.0, count) ** curve


def exp_glide(start, end, count):
    """A pitch moving from start to end at an even rate in octaves."""
    return start * (end / start) ** np.linspace(0.0, 1.0, count)


def decay(count, seconds):
    """Exponential decay falling to 1/e after the given time."""
    return np.exp(-np.arange(count) / (seconds * RATE))


def attack_decay(count, attack, release):
    """A swell of `attack` seconds, then an exponential fall with time constant `release`."""
    t = np.arange(count) / RATE
    rise = np.clip(t / attack, 0.0, 1.0) ** 2
    return rise * np.exp(-np.maximum(t - attack, 0.0) / release)


def fade_edges(signal, fade_in, fade_out):
    """Raised-cosine fades at both ends so the sound starts and stops on silence, no click."""
    out = signal.copy()
    for seconds, window in ((fade_in, slice(None)), (fade_out, slice(None, None, -1))):
        n = max(2, sample_count(seconds))
        ramp = 0.5 - 0.5 * np.cos(np.linspace(0.0, np.pi, n))
        view = out[window]
        view[:n] *= ramp
    return out


def place(target, signal, at_seconds):
    """Mixes signal into target starting at the given time (cut at the target's end)."""
    start = sample_count(at_seconds)
    end = min(len(target), start + len(signal))
    if end > start:
        target[start:end] += signal[: end - start]
    return target


def one_pole_lowpass(signal, cutoff):
    """Gentle 6 dB/octave low-pass; cutoff in Hz, constant or one value a sample."""
    cut = np.broadcast_to(np.asarray(cutoff, dtype=np.float64), signal.shape)
    coefficient = 1.0 - np.exp(-2.0 * np.pi * cut / RATE)
    out = np.empty_like(signal)
    state = 0.0
    for i, x in enumerate(signal):
        state += coefficient[i] * (x - state)
        out[i] = state
    return out


def state_variable(signal, cutoff, resonance):
    """Chamberlin state-variable filter with a cutoff that may sweep every sample.
    Returns (low-pass, band-pass, high-pass); resonance 0..1 narrows the band."""
    cut = np.broadcast_to(np.asarray(cutoff, dtype=np.float64), signal.shape)
    f = 2.0 * np.sin(np.pi * np.minimum(cut, RATE / 6.0) / RATE)
    damping = 2.0 * (1.0 - resonance) + 0.05
    low = np.empty_like(signal)
    band = np.empty_like(signal)
    high = np.empty_like(signal)
    lp = bp = 0.0
    for i, x in enumerate(signal):
        hp = x - lp - damping * bp
        bp += f[i] * hp
        lp += f[i] * bp
        low[i], band[i], high[i] = lp, bp, hp
    return low, band, high


def saturate(signal, drive):
    """Soft clipping: thickens a sound and lifts its quiet parts before normalising."""
    return np.tanh(drive * signal) / np.tanh(drive)


def normalise(signal, peak=0.93):
    """Scales so the loudest sample sits at `peak` of full scale (about -0.6 dBFS)."""
    loudest = float(np.max(np.abs(signal)))
    return signal * (peak / loudest) if loudest > 0.0 else signal
