#!/usr/bin/env python3
"""Tessaly's two music tracks, written out as General MIDI files.

usage: compose.py OUT_DIR  -> OUT_DIR/{title,game}.mid and {title,game}.loop

Each .mid plays the piece twice and then the start of a third time; seam.py
later cuts the second pass out of the rendered audio: by then the first pass's reverb and release
tails are ringing into it exactly as they will when the game loops the file.
The .loop file says where that pass starts and how long it is, in samples.
"""

import os
import random
import sys

import midi
from midi import Part, pitch
from theory import chord_bars, in_range, melody, voice

RATE = 44100
BEATS = 4


def beat_us(bpm):
    return round(60_000_000 / bpm)


def bar_samples(bpm):
    samples = RATE * 60 * BEATS / bpm
    # The loop length must be whole samples or the seam drifts by a fraction.
    assert samples == int(samples), bpm
    return int(samples)


def human(rng, velocity, spread=4):
    """Small velocity jitter: identical hits sound mechanical even at low volume."""
    return velocity + rng.randint(-spread, spread)


# ---------------------------------------------------------------------------
# Title: calm, D minor leaning Dorian (the B natural of G/D is the hopeful bit)

TITLE_BPM = 75  # a bar is 3.2 s = 141120 samples, a multiple of the 64-frame
# blocks fluidsynth schedules in, so both rendered passes land on the same grid

TITLE_CHORDS = """
Dmadd9 | G/D |
Dm | Bbmaj7 | F | C | Gm7 | Bb | Dm | Asus4:2 A:2 |
Bbmaj7 | C | F | Dm | Gm7 | C | F | Asus4:2 A:2 |
Dm | Bbmaj7 | Gm7 | C |
Bbmaj7 | Asus4:2 A:2
"""

# Two bars of harp alone, an eight-bar phrase (A), a brighter eight that climbs
# to C6 (B), four bars of A again and a close that hangs on the dominant, so
# the last held E resolves into the first chord when the track wraps around.
TITLE_MELODY = """
r:4 | r:4 |
F5:1.5 E5:.5 D5 A4 | D5:1.5 C5:.5 D5:2 | C5 A4 F5:1.5 E5:.5 | E5:3 G4:.5 A4:.5 |
Bb4 D5 F5:1.5 G5:.5 | F5:2 D5 C5 | D5:1.5 E5:.5 F5 A5 | G5:2 E5 C#5 |
D5 F5 A5:2 | G5:1.5 F5:.5 E5:2 | F5 A5 C6:2 | A5:1.5 G5:.5 F5 E5 |
D5 G5 Bb5:1.5 A5:.5 | G5:2 E5 G5 | A5:1.5 G5:.5 F5 C5 | D5:2 C#5:2 |
F5:1.5 E5:.5 D5 A4 | D5:1.5 C5:.5 D5 F5 | G5:1.5 F5:.5 D5 Bb4 | C5 E5 G5:2 |
F5:3 E5:.5 D5:.5 | E5:4
"""

# bar index (0-based) -> section, used for dynamics and who plays
TITLE_SECTIONS = ["intro"] * 2 + ["A"] * 8 + ["B"] * 8 + ["A2"] * 4 + ["coda"] * 2


def title():
    rng = random.Random(1701)
    bars = chord_bars(TITLE_CHORDS.strip(), BEATS)
    tune = melody(TITLE_MELODY.strip(), BEATS)
    assert len(bars) == len(TITLE_SECTIONS) and tune[-1][0] == len(bars) - 1

    piano = Part("piano", 0, program=0, volume=127, pan=60, reverb=70)
    harp = Part("harp", 1, program=46, volume=72, pan=80, reverb=60)
    pad = Part("pad", 2, program=89, volume=62, pan=50, reverb=80)
    strings = Part("strings", 3, program=49, volume=58, pan=72, reverb=80)
    bass = Part("bass", 4, program=32, volume=82, pan=64, reverb=35)
    drums = Part("drums", 9, volume=110, pan=70, reverb=50)

    melody_level = {"intro": 0, "A": 76, "B": 86, "A2": 74, "coda": 66}
    for bar, beat, length, key in tune:
        section = TITLE_SECTIONS[bar]
        velocity = melody_level[section] + (4 if beat == 0 else 0) + (3 if length >= 2 else 0)
        # Hold a touch past the written length: legato without using the pedal as glue.
        piano.note(bar * BEATS + beat, length * 1.02, key, human(rng, velocity, 3))

    for bar in range(len(bars)):
        start = bar * BEATS
        # Pedal changes with each chord so the harmony stays clean, lifting a
        # sixteenth early so the re-press catches the new bass note.
        for offset, length, _ in bars[bar]:
            piano.cc(start + offset + 0.05, 64, 127)
            piano.cc(start + offset + length - 0.1, 64, 0)

    # Swells follow the form; the coda returns to the intro's level so the
    # wrap-around does not jump in loudness.
    level = {"intro": 88, "A": 100, "B": 118, "A2": 100, "coda": 88}
    for bar, section in enumerate(TITLE_SECTIONS):
        nxt = TITLE_SECTIONS[(bar + 1) % len(TITLE_SECTIONS)]
        pad.ramp(bar * BEATS, (bar + 1) * BEATS, 11, level[section], (level[section] + level[nxt]) / 2, 1)

    pad_voicing, string_voicing = None, None
    arp_order = [0, 1, 2, 3, 4, 3, 2, 1]
    for bar, items in enumerate(bars):
        section = TITLE_SECTIONS[bar]
        for offset, length, chord in items:
            t = bar * BEATS + offset
            pad_voicing = voice(chord, pad_voicing, 55, 72)
            for key in pad_voicing:
                pad.note(t, length, key, human(rng, 52, 2))

            if section in ("B", "A2"):
                string_voicing = voice(chord, string_voicing, 62, 79)
                strength = 58 if section == "B" else 46
                for key in string_voicing:
                    strings.note(t, length, key, human(rng, strength, 2))

            # Harp arpeggio: root, fifth, octave, tenth, then the colour tone,
            # rising and falling in eighths as the gentle pulse of the piece.
            root = in_range(chord.root, 48, 59)
            tones = [root, root + chord.fifth, root + 12, root + 12 + chord.third, root + 12 + chord.top]
            harp_level = {"intro": 50, "A": 46, "B": 52, "A2": 44, "coda": 42}[section]
            for i in range(int(length * 2)):
                pos = int(offset * 2) + i
                accent = 6 if pos % 4 == 0 else 0
                harp.note(t + i * 0.5, 1.2, tones[arp_order[pos % 8]], human(rng, harp_level + accent, 3))

            if section != "intro":
                low = in_range(chord.bass, 33, 44)
                bass_level = 70 if section == "B" else 62
                if length >= 4:
                    bass.note(t, 1.45, low, human(rng, bass_level, 2))
                    bass.note(t + 1.5, 0.45, low, human(rng, bass_level - 14, 2))
                    bass.note(t + 2, 1.9, low + 7, human(rng, bass_level - 6, 2))
                else:
                    bass.note(t, length - 0.1, low, human(rng, bass_level, 2))

        if section in ("B", "A2"):
            # A soft shaker only where the tune lifts; the A section breathes without it.
            for i in range(8):
                velocity = (50 if i % 2 == 0 else 34) if section == "B" else (40 if i % 2 == 0 else 26)
                drums.note(bar * BEATS + i * 0.5, 0.25, 82, human(rng, velocity, 3))

    return [piano, harp, pad, strings, bass, drums], TITLE_BPM, len(bars)


# ---------------------------------------------------------------------------
# Game: tense, C minor, a low ostinato that keeps walking while the light drains

GAME_BPM = 93.75  # bar = 2.56 s = 112896 samples, again a multiple of 64 frames

GAME_CHORDS = """
Cm | Cm | Ab/C | Cm |
Cm | Ab | Fm | G | Cm | Ab | Db | G |
Fm | Fm | Db | Db | Ab | Dm7b5 | Gsus4:2 G:2 | G7b9 |
Cm | Ab | Fm | G | Cm | Ab | Db | G |
Cm | Db/C | Cm | G
"""

# Sparse on purpose: long notes and rests, the minor sixth (Ab) and the
# Neapolitan Db pulling against the leading tone B.
GAME_MELODY = """
r:4 | r:4 | r:4 | r:4 |
r:2 G4 C5 | Eb5:3 D5:.5 C5:.5 | C5:2 Ab4:2 | B4:3 r:1 |
r:2 G4 C5 | Eb5:2 F5 Eb5 | Db5:3 C5 | B4:2.5 r:1.5 |
C5:1.5 Ab4:.5 F4 Ab4 | C5 Db5 C5:2 | F5:1.5 Eb5:.5 Db5 C5 | Ab4:3 r:1 |
Eb5 C5 Ab4 C5 | F5:1.5 Eb5:.5 D5:2 | C5:2 B4:2 | F5 Ab5 G5:2 |
r:1.5 G4:.5 C5 Eb5 | G5:2 F5 Eb5 | F5:1.5 Eb5:.5 C5:2 | D5:2 B4:2 |
r:1.5 G4:.5 C5 Eb5 | Ab5:2 G5 Eb5 | F5:1.5 Eb5:.5 Db5:2 | B4:4 |
r:4 | r:4 | r:4 | r:4
"""

GAME_SECTIONS = ["intro"] * 4 + ["A"] * 8 + ["B"] * 8 + ["A2"] * 8 + ["outro"] * 4

# Celesta glints, like the last light catching a wall: (bar, beat, note)
GAME_GLINTS = [
    (1, 1.5, "Eb6"), (1, 2.0, "D6"), (3, 1.5, "G5"),
    (13, 2.5, "C6"), (15, 2.5, "Ab5"), (17, 1.5, "D6"),
    (29, 1.5, "Eb6"), (29, 2.0, "Db6"), (31, 1.5, "B5"), (31, 2.5, "D6"),
]


def game():
    rng = random.Random(4242)
    bars = chord_bars(GAME_CHORDS.strip(), BEATS)
    tune = melody(GAME_MELODY.strip(), BEATS)
    assert len(bars) == len(GAME_SECTIONS)

    clarinet = Part("clarinet", 0, program=71, volume=84, pan=54, reverb=70)
    oboe = Part("oboe", 1, program=68, volume=84, pan=74, reverb=75)
    synth_bass = Part("bass", 2, program=38, volume=88, pan=64, reverb=25)
    pizz = Part("pizzicato", 3, program=45, volume=70, pan=40, reverb=50)
    low_strings = Part("low strings", 4, program=49, volume=86, pan=70, reverb=70)
    tremolo = Part("tremolo", 5, program=44, volume=66, pan=88, reverb=75)
    choir = Part("choir", 6, program=52, volume=64, pan=36, reverb=90)
    celesta = Part("celesta", 7, program=8, volume=120, pan=96, reverb=100)
    timpani = Part("timpani", 8, program=47, volume=90, pan=60, reverb=60)
    drums = Part("drums", 9, volume=104, pan=64, reverb=40)

    for bar, beat, length, key in tune:
        section = GAME_SECTIONS[bar]
        t = bar * BEATS + beat
        if section == "A2":
            oboe.note(t, length, key, human(rng, 74 + (4 if beat == 0 else 0), 3))
            # Clarinet an octave down under the oboe: a darker, hollow double.
            clarinet.note(t, length, key - 12, human(rng, 62, 3))
        else:
            level = 84 if section == "B" else 76
            clarinet.note(t, length, key, human(rng, level + (4 if beat == 0 else 0), 3))

    for bar, beat, name in GAME_GLINTS:
        celesta.note(bar * BEATS + beat, 2, name, human(rng, 76, 4))

    # The ostinato: eighths grouped 3+3+2 so the bar leans forward like hurried steps.
    def ostinato(ch):
        return [0, 0, 12, 0, 0, 12, 0, ch.fifth]

    accents = {0: 18, 3: 12, 6: 12}
    string_voicing, tremolo_voicing, choir_voicing = None, None, None
    level = {"intro": 72, "A": 88, "B": 112, "A2": 100, "outro": 72}
    for bar, items in enumerate(bars):
        section = GAME_SECTIONS[bar]
        start = bar * BEATS
        nxt = GAME_SECTIONS[(bar + 1) % len(bars)]
        low_strings.ramp(start, start + BEATS, 11, level[section], (level[section] + level[nxt]) / 2, 1)

        for offset, length, chord in items:
            t = start + offset
            string_voicing = voice(chord, string_voicing, 48, 64)
            for key in string_voicing:
                low_strings.note(t, length, key, human(rng, 60, 2))
            if section == "B":
                tremolo_voicing = voice(chord, tremolo_voicing, 60, 76)
                for key in tremolo_voicing:
                    tremolo.note(t, length, key, human(rng, 58, 2))
            if section in ("B", "A2"):
                choir_voicing = voice(chord, choir_voicing, 62, 77)
                for key in choir_voicing:
                    choir.note(t, length, key, human(rng, 50 if section == "B" else 42, 2))

        for i in range(8):
            t = start + i * 0.5
            chord = [c for (o, l, c) in items if o <= i * 0.5 < o + l][0]
            low = in_range(chord.bass, 31, 42)
            key = low + ostinato(chord)[i]
            base = {"intro": 60, "A": 66, "B": 74, "A2": 70, "outro": 60}[section]
            synth_bass.note(t, 0.3, key, human(rng, base + accents.get(i, 0), 3))
            if section != "intro" and section != "outro":
                pizz.note(t, 0.3, key + 12, human(rng, base - 6 + accents.get(i, 0), 3))

        # Heartbeat kick: one lub-dub a bar, two once the B section closes in.
        drums.note(start, 0.2, 36, human(rng, 92, 3))
        drums.note(start + 0.5, 0.2, 36, human(rng, 66, 3))
        if section in ("B", "A2"):
            drums.note(start + 2, 0.2, 36, human(rng, 80, 3))
            drums.note(start + 2.5, 0.2, 36, human(rng, 58, 3))
        if section in ("A", "A2"):
            for i in range(4):
                drums.note(start + i + 0.5, 0.1, 42, human(rng, 36, 4))
            drums.note(start + 3.75, 0.1, 42, human(rng, 26, 3))
        if section == "B":
            for i in range(16):
                accent = 14 if i % 4 == 2 else (6 if i % 2 == 0 else 0)
                drums.note(start + i * 0.25, 0.1, 42, human(rng, 26 + accent, 3))
            if bar % 2 == 1:
                drums.note(start + 3.5, 0.2, 45, human(rng, 62, 3))
                drums.note(start + 3.75, 0.2, 41, human(rng, 70, 3))
        if section == "outro" and bar % 2 == 1:
            drums.note(start + 2, 0.2, 37, human(rng, 40, 3))

    # Timpani mark the B phrases and roll up into the return of the tune.
    for bar in (12, 14, 16):
        timpani.note(bar * BEATS, 2, in_range(bars[bar][0][2].root, 38, 49), human(rng, 84, 3))
    for i in range(16):
        timpani.note(19 * BEATS + i * 0.25, 0.25, pitch("G2"), 34 + i * 4)
    timpani.note(20 * BEATS, 2, pitch("C3"), 96)
    drums.note(12 * BEATS, 2, 49, 62)
    drums.note(20 * BEATS, 2, 49, 70)

    parts = [clarinet, oboe, synth_bass, pizz, low_strings, tremolo, choir, celesta, timpani, drums]
    return parts, GAME_BPM, len(bars)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, build in (("title", title), ("game", game)):
        parts, bpm, n_bars = build()
        loop_beats = n_bars * BEATS
        # Two full passes plus one bar: the cut pass is followed by real music,
        # which the renderer needs for its short crossfade past the seam.
        midi.write(os.path.join(out, name + ".mid"), parts, beat_us(bpm), BEATS,
                   [0, loop_beats, 2 * loop_beats], 2 * loop_beats + BEATS)
        with open(os.path.join(out, name + ".loop"), "w") as fh:
            length = n_bars * bar_samples(bpm)
            fh.write("%d %d\n" % (length, length))


if __name__ == "__main__":
    main()
