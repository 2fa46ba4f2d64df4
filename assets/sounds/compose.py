#!/usr/bin/env python3
"""Tessaly's sound effects, synthesised note by note and written as Ogg Vorbis.

usage: compose.py OUT_DIR  -> OUT_DIR/<name>.ogg for every effect in EFFECTS

The game music is in C minor (the play music, with its celesta glints "like the last light
catching a wall") and D minor leaning Dorian (the title). The effects borrow the celesta for
what the light does and keep to notes both keys share (C D F G Bb) wherever a sound is heard in
the menus too; the play-only sounds use the C minor of the game music, with its B natural and
Neapolitan D flat for the sounds that say no. Every effect is well under a second and peaks
well below the music, which is mastered to about -1 dBFS; the sounds that repeat while the
player walks or paints are quieter still.
"""

import math
import os
import random
import sys

from vorbis import RATE, encode

NOTE_BASE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(name):
    """Equal-tempered frequency of a note name such as "Eb5" or "C#4" (A4 = 440 Hz)."""
    letter, rest = name[0], name[1:]
    shift = rest.count("#") - rest.count("b")
    octave = int(rest.lstrip("#b"))
    midi = 12 * (octave + 1) + NOTE_BASE[letter] + shift
    return 440.0 * 2 ** ((midi - 69) / 12)


class Track:
    def __init__(self, seconds):
        self.samples = [0.0] * int(seconds * RATE)

    def add(self, start, values):
        first = int(start * RATE)
        for i, value in enumerate(values):
            if first + i >= len(self.samples):
                break
            self.samples[first + i] += value


def envelope(i, attack, decay):
    t = i / RATE
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    return rise * math.exp(-t / decay)


def bell(note, seconds, amp, decay=0.35):
    """A struck bar, celesta-like: a strong fundamental, the bar's inharmonic partials dying
    fast, and a soft octave."""
    f = freq(note)
    partials = [(1.0, 1.0, 1.0), (2.0, 0.28, 0.7), (2.76, 0.16, 0.35), (5.40, 0.07, 0.18)]
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        value = 0.0
        for ratio, level, life in partials:
            value += level * math.sin(2 * math.pi * f * ratio * t) * math.exp(-t / (decay * life))
        out.append(amp * value * min(1.0, t / 0.003))
    return out


def pluck(note, seconds, amp, decay=0.08, brightness=0.3):
    """A soft pizzicato-like pluck: sine and a little second harmonic, quick to die."""
    f = freq(note)
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        value = math.sin(2 * math.pi * f * t) + brightness * math.sin(4 * math.pi * f * t) * math.exp(-t / 0.02)
        out.append(amp * value * envelope(i, 0.002, decay))
    return out


def glide(start_note, end_note, seconds, amp):
    """A sine whose pitch slides on a curve from one note to the other, fading in and out: the
    pull of a portal."""
    f0, f1 = freq(start_note), freq(end_note)
    out = []
    phase = 0.0
    n = int(seconds * RATE)
    for i in range(n):
        x = i / n
        f = f0 * (f1 / f0) ** (x * x)
        phase += 2 * math.pi * f / RATE
        shape = math.sin(math.pi * x) ** 2
        out.append(amp * shape * (math.sin(phase) + 0.25 * math.sin(3 * phase)))
    return out


def thud(note, seconds, amp, seed, noise=0.5):
    """A footfall: a low sine that drops a little in pitch over a puff of filtered noise."""
    rng = random.Random(seed)
    f = freq(note)
    out = []
    phase = 0.0
    low = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        phase += 2 * math.pi * f * (1.0 - 0.25 * min(1.0, t / seconds)) / RATE
        low += 0.08 * (rng.uniform(-1.0, 1.0) - low)
        value = math.sin(phase) * envelope(i, 0.002, 0.025) + noise * low * envelope(i, 0.001, 0.012)
        out.append(amp * value)
    return out


def echo(samples, delays=((0.11, 0.22), (0.19, 0.12), (0.29, 0.06))):
    """A few late copies, for the small stone room the levels suggest."""
    out = list(samples)
    for seconds, level in delays:
        shift = int(seconds * RATE)
        for i in range(len(samples) - shift):
            out[i + shift] += level * samples[i]
    return out


def finish(samples, peak_db):
    """Fades both ends so that nothing clicks and scales the loudest sample to peak_db dBFS."""
    n = len(samples)
    fade_in = int(0.002 * RATE)
    fade_out = int(0.02 * RATE)
    for i in range(min(fade_in, n)):
        samples[i] *= i / fade_in
    for i in range(min(fade_out, n)):
        samples[n - 1 - i] *= i / fade_out
    loudest = max(abs(s) for s in samples) or 1.0
    gain = 10 ** (peak_db / 20) / loudest
    return [s * gain for s in samples]


def notes(track, sequence, voice, **kwargs):
    for start, note, seconds in sequence:
        track.add(start, voice(note, seconds, 1.0, **kwargs))


def step():
    track = Track(0.09)
    track.add(0.0, thud("C3", 0.09, 1.0, seed=11))
    return track.samples


def light():
    track = Track(0.9)
    notes(track, [(0.0, "G5", 0.8), (0.07, "C6", 0.75), (0.14, "Eb6", 0.7)], bell, decay=0.3)
    return echo(track.samples)


def portal():
    track = Track(0.8)
    track.add(0.0, glide("G4", "C6", 0.45, 1.0))
    track.add(0.4, bell("G5", 0.4, 0.6, decay=0.15))
    return echo(track.samples)


def passed():
    track = Track(1.0)
    notes(track, [(0.0, "C5", 0.9), (0.12, "Eb5", 0.8), (0.24, "G5", 0.7), (0.36, "C6", 0.6)],
          bell, decay=0.3)
    return track.samples


def failed():
    track = Track(1.0)
    notes(track, [(0.0, "G4", 0.9), (0.2, "Eb4", 0.75), (0.4, "B3", 0.6)], pluck, decay=0.2,
          brightness=0.15)
    track.add(0.4, pluck("C3", 0.6, 0.8, decay=0.25, brightness=0.0))
    return track.samples


def button():
    return pluck("G5", 0.15, 1.0, decay=0.03)


def pause():
    track = Track(0.3)
    notes(track, [(0.0, "G5", 0.15), (0.09, "D5", 0.2)], pluck, decay=0.05)
    return track.samples


def resume():
    track = Track(0.3)
    notes(track, [(0.0, "D5", 0.15), (0.09, "G5", 0.2)], pluck, decay=0.05)
    return track.samples


def paint():
    return pluck("C6", 0.06, 1.0, decay=0.012, brightness=0.5)


def erase():
    return thud("G3", 0.06, 1.0, seed=29, noise=0.8)


def can_finish():
    track = Track(0.6)
    notes(track, [(0.0, "C5", 0.5), (0.1, "G5", 0.5)], bell, decay=0.2)
    return track.samples


def cannot_finish():
    track = Track(0.6)
    notes(track, [(0.0, "Db5", 0.25), (0.14, "C5", 0.45)], pluck, decay=0.12, brightness=0.1)
    return track.samples


# name, maker, peak in dBFS. The Ogg serial is the effect's place in this list.
EFFECTS = [
    ("step", step, -22),
    ("light", light, -8),
    ("portal", portal, -9),
    ("passed", passed, -7),
    ("failed", failed, -8),
    ("button", button, -14),
    ("pause", pause, -12),
    ("resume", resume, -12),
    ("paint", paint, -24),
    ("erase", erase, -24),
    ("canfinish", can_finish, -10),
    ("cannotfinish", cannot_finish, -10),
]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for serial, (name, make, peak_db) in enumerate(EFFECTS, start=101):
        encode(os.path.join(out, name + ".ogg"), finish(make(), peak_db), serial, name)


if __name__ == "__main__":
    main()
