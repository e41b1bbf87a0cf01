# The seven sound effects of the game, each synthesised from oscillators, noise and filters.
# Every recipe returns a mono float signal; make_sounds() fades, normalises and names them.
import numpy as np

import dsp
from dsp import RATE


def suction():
    """Bite slurp: gurgling hiss through two resonances that glide like a mouth going from
    "oo" to "ee", ending in a pop. Short enough (0.32 s) to finish within one bite, so every
    bite gets its own slurp."""
    count = dsp.sample_count(0.32)
    t = np.arange(count) / RATE
    air = dsp.noise(count, 11)
    _, low_resonance, _ = dsp.state_variable(air, dsp.exp_glide(280.0, 480.0, count), 0.9)
    _, high_resonance, _ = dsp.state_variable(air, dsp.exp_glide(700.0, 2600.0, count), 0.9)
    hiss = low_resonance + 0.8 * high_resonance
    gurgle = 0.6 + 0.4 * np.sin(dsp.phase_of(dsp.glide(22.0, 41.0, count), count))
    tone_pitch = dsp.exp_glide(170.0, 640.0, count) * (1.0 + 0.06 * np.sin(2 * np.pi * 31 * t))
    tone = dsp.harmonics(tone_pitch, count, [1.0, 0.35, 0.12])
    wet = dsp.one_pole_lowpass(hiss * 2.2 + 0.45 * tone, 4000.0)  # a mouthful is muffled
    body = wet * gurgle * dsp.attack_decay(count, 0.07, 0.22)
    pop_count = dsp.sample_count(0.035)
    pop = dsp.sine(dsp.exp_glide(950.0, 380.0, pop_count), pop_count) * dsp.decay(pop_count, 0.01)
    dsp.place(body, 0.7 * pop, 0.275)
    return dsp.saturate(body / np.max(np.abs(body)), 1.6)


def knock(count, partials, seconds, seed):
    """A hard knock: a click of band-limited noise and a few struck partials, all dying within
    tens of milliseconds. Laptop and phone speakers play this range where a low boom is lost."""
    click = dsp.one_pole_lowpass(dsp.noise(count, seed), 3500.0)
    click -= dsp.one_pole_lowpass(click, 700.0)             # keep the 0.7-3.5 kHz band
    out = 1.5 * click * dsp.decay(count, 0.006)
    for hz, level in partials:
        out += level * dsp.sine(hz, count) * dsp.decay(count, seconds)
    return out


def landing():
    """Heavy steel thud: a falling low boom with a hard metal knock on top, a short ring after."""
    count = dsp.sample_count(0.7)
    boom = dsp.sine(dsp.exp_glide(112.0, 47.0, count), count) * dsp.attack_decay(count, 0.002, 0.16)
    rumble = dsp.one_pole_lowpass(dsp.noise(count, 22), 180.0) * dsp.attack_decay(count, 0.01, 0.12)
    hit = knock(count, ((1180.0, 0.7), (1730.0, 0.55), (2460.0, 0.4)), 0.045, 21)
    ring = np.zeros(count)
    # Inharmonic partials of a thick steel plate; the upper ones die first.
    for hz, level, seconds in ((433.0, 0.22, 0.22), (691.0, 0.2, 0.16), (1049.0, 0.16, 0.12),
                               (1523.0, 0.12, 0.09)):
        ring += level * dsp.sine(hz, count) * dsp.decay(count, seconds)
    mix = 0.9 * boom + 2.0 * rumble + 1.1 * hit + 0.8 * ring
    return dsp.saturate(mix / np.max(np.abs(mix)), 2.0)


def puti():
    """Crushed: a block comes down on the character. A heavy thump with a crunchy knock, then a
    wet squash falling in pitch; over in about a third of a second."""
    count = dsp.sample_count(0.34)
    thump = dsp.sine(dsp.exp_glide(180.0, 55.0, count), count) * dsp.attack_decay(count, 0.002, 0.07)
    hit = knock(count, ((890.0, 0.6), (1460.0, 0.5), (2210.0, 0.3)), 0.03, 33)
    crunch = dsp.one_pole_lowpass(dsp.noise(count, 34), 5000.0) * dsp.decay(count, 0.025)
    sweep = dsp.exp_glide(1800.0, 260.0, count)
    _, squelch, _ = dsp.state_variable(dsp.noise(count, 31), sweep, 0.9)
    squash = np.zeros(count)
    dsp.place(squash, squelch * dsp.attack_decay(count, 0.02, 0.08), 0.03)
    mix = 1.2 * thump + 1.0 * hit + 0.5 * crunch + 1.6 * squash
    return dsp.saturate(mix / np.max(np.abs(mix)), 2.2)


def select2():
    """Cursor tick: a bright 60 ms blip. It repeats every four frames while a key is held,
    so it must be over before the next one starts."""
    count = dsp.sample_count(0.06)
    pitch = np.maximum(dsp.exp_glide(2900.0, 1400.0, count), 1900.0)
    blip = dsp.harmonics(pitch, count, [1.0, 0.0, 0.25]) * dsp.attack_decay(count, 0.001, 0.014)
    click = dsp.one_pole_lowpass(dsp.noise(count, 41), 5000.0) * dsp.decay(count, 0.002)
    return dsp.saturate(blip + 0.5 * click, 1.5)


def bell(hz, seconds, ring):
    """A struck bell-like note: a few partials, the higher ones shorter and slightly stretched."""
    count = dsp.sample_count(seconds)
    out = np.zeros(count)
    for ratio, level, shortening in ((1.0, 1.0, 1.0), (2.0, 0.35, 0.6), (3.01, 0.14, 0.4),
                                     (4.2, 0.08, 0.25)):
        if ratio * hz < 18000.0:
            out += level * dsp.sine(hz * ratio, count) * dsp.attack_decay(count, 0.002, ring * shortening)
    return dsp.fade_edges(out, 0.001, seconds * 0.4)


def select():
    """Confirm chime: two bell notes a fifth apart, A5 then E6."""
    count = dsp.sample_count(0.55)
    mix = np.zeros(count)
    dsp.place(mix, 0.8 * bell(880.0, 0.55, 0.12), 0.0)
    dsp.place(mix, bell(1318.5, 0.48, 0.2), 0.07)
    return dsp.saturate(mix / np.max(np.abs(mix)), 1.6)


def clear():
    """Bonus sparkle: a quick rising arpeggio of glassy bells over a few high tings, all gone in
    under half a second so it marks the moment without ringing over the music."""
    count = dsp.sample_count(0.42)
    mix = np.zeros(count)
    for step, hz in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):
        dsp.place(mix, (1.0 - 0.15 * step) * bell(hz, 0.3, 0.022), 0.06 * step)
    grain_count = dsp.sample_count(0.012)
    chance = (dsp.noise(16, 51) + 1.0) / 2.0
    for index, at in enumerate((0.03, 0.09, 0.14, 0.2, 0.27)):
        ting = dsp.sine(4400.0 + 2500.0 * chance[index], grain_count) * np.hanning(grain_count)
        dsp.place(mix, 0.2 * ting * (1.0 - at / 0.35), at)
    return dsp.saturate(mix / np.max(np.abs(mix)), 1.1)


def brass(hz, seconds, vibrato_from):
    """A brassy note: a sawtooth-like stack whose brightness blooms on the attack, with a
    gentle vibrato joining in after `vibrato_from` seconds."""
    count = dsp.sample_count(seconds)
    t = np.arange(count) / RATE
    depth = 0.006 * np.clip((t - vibrato_from) / 0.15, 0.0, 1.0)
    pitch = hz * (1.0 + depth * np.sin(2 * np.pi * 5.5 * t))
    phase = dsp.phase_of(pitch, count)
    brightness = 3.5 + 6.0 * dsp.attack_decay(count, 0.03, 0.25)
    out = np.zeros(count)
    for k in range(1, 30):
        if k * hz * 1.01 < 18000.0:
            out += np.sin(k * phase) / k * np.exp(-(k - 1) / brightness)
    envelope = np.clip(t / 0.012, 0.0, 1.0) * (0.8 + 0.2 * np.exp(-t / 0.08))
    return out * envelope


def bonus():
    """Fanfare: a three-note pickup into a C major chord struck with a timpani hit, dying away
    within a second. Also heard when time runs out."""
    count = dsp.sample_count(0.95)
    mix = np.zeros(count)
    for at, hz in ((0.0, 392.0), (0.08, 523.25), (0.16, 659.25)):
        dsp.place(mix, dsp.fade_edges(brass(hz, 0.075, 1.0), 0.006, 0.02), at)
    for hz, level in ((783.99, 1.0), (659.25, 0.55), (523.25, 0.55), (261.63, 0.4)):
        chord_count = dsp.sample_count(0.7)
        note = brass(hz, 0.7, 0.25) * dsp.attack_decay(chord_count, 0.005, 0.22)
        dsp.place(mix, level * dsp.fade_edges(note, 0.006, 0.15), 0.24)
    drum_count = dsp.sample_count(0.5)
    timpani = dsp.sine(dsp.exp_glide(98.0, 82.0, drum_count), drum_count)
    dsp.place(mix, 0.8 * timpani * dsp.attack_decay(drum_count, 0.003, 0.14), 0.24)
    return dsp.saturate(mix / np.max(np.abs(mix)), 1.3)


# File name, recipe, fade-in and fade-out in seconds, and peak level. The fanfare plays at full
# volume over the music, so it peaks 5 dB under the others.
SOUNDS = (
    ("Suction.wav", suction, 0.004, 0.02, 0.93),
    ("Landing.wav", landing, 0.001, 0.08, 0.93),
    ("puti.wav", puti, 0.002, 0.04, 0.93),
    ("select2.wav", select2, 0.001, 0.012, 0.93),
    ("select.wav", select, 0.002, 0.1, 0.93),
    ("clear.wav", clear, 0.002, 0.1, 0.93),
    ("bonus.wav", bonus, 0.002, 0.1, 0.52),
)


def make_sounds():
    """Yields (file name, finished signal) for every sound effect."""
    for name, recipe, fade_in, fade_out, peak in SOUNDS:
        yield name, dsp.normalise(dsp.fade_edges(recipe(), fade_in, fade_out), peak)
