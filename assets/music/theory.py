"""Chord names, voicings and a small melody notation shared by both scores."""

from midi import NOTE_BASE, pitch

QUALITIES = {
    "": (0, 4, 7),
    "m": (0, 3, 7),
    "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10),
    "7": (0, 4, 7, 10),
    "sus4": (0, 5, 7),
    "add9": (0, 4, 7, 14),
    "madd9": (0, 3, 7, 14),
    "m7b5": (0, 3, 6, 10),
    "7b9": (0, 4, 7, 10, 13),
}


class Chord:
    def __init__(self, name):
        self.name = name
        body, _, slash = name.partition("/")
        n = 1
        while n < len(body) and body[n] in "#b" and body[n:] not in QUALITIES:
            n += 1
        root, quality = body[:n], body[n:]
        self.root = (NOTE_BASE[root[0]] + root[1:].count("#") - root[1:].count("b")) % 12
        self.intervals = QUALITIES[quality]
        if slash:
            self.bass = (NOTE_BASE[slash[0]] + slash[1:].count("#") - slash[1:].count("b")) % 12
        else:
            self.bass = self.root

    @property
    def third(self):
        return self.intervals[1]

    @property
    def fifth(self):
        return self.intervals[2]

    @property
    def top(self):
        """Colour note above the fifth if any (7th or 9th), else the fifth."""
        return self.intervals[3] if len(self.intervals) > 3 else self.intervals[2]

    def pitch_classes(self):
        return [(self.root + i) % 12 for i in self.intervals]


def in_range(pc, lo, hi):
    """Lowest key with pitch class pc at or above lo; lo..hi should span an octave."""
    key = lo + ((pc - lo) % 12)
    assert key <= hi, (pc, lo, hi)
    return key


def voice(chord, previous, lo, hi):
    """Close voicing inside lo..hi that moves least from the previous one.

    Smooth inner voices are what make a pad sound like an ensemble rather than
    blocks of chords jumping around.
    """
    pcs = chord.pitch_classes()
    if len(pcs) > 4:  # drop the fifth from five-note chords: it adds mud, not colour
        pcs = [pc for i, pc in enumerate(pcs) if i != 2]
    pcs = sorted(set(pcs))  # rotations of a sorted set are exactly the close positions
    best = None
    for rotation in range(len(pcs)):
        order = pcs[rotation:] + pcs[:rotation]
        for start in range(lo, lo + 12):
            if start % 12 != order[0]:
                continue
            keys = [start]
            for pc in order[1:]:
                k = keys[-1] + 1
                while k % 12 != pc:
                    k += 1
                keys.append(k)
            if keys[-1] > hi:
                continue
            if previous:
                cost = sum(abs(a - b) for a, b in zip(sorted(keys), sorted(previous)))
                cost += 3 * abs(len(keys) - len(previous))
            else:
                cost = abs(sum(keys) / len(keys) - (lo + hi) / 2)
            if best is None or cost < best[0]:
                best = (cost, keys)
    assert best is not None, (chord.name, lo, hi)
    return best[1]


def chord_bars(text, beats_per_bar):
    """'Dm | Asus4:2 A:2' -> one [(start_beat, length, Chord), ...] list per bar."""
    bars = []
    for bar_text in text.split("|"):
        items, t = [], 0.0
        for token in bar_text.split():
            name, _, length = token.partition(":")
            length = float(length) if length else beats_per_bar - t
            items.append((t, length, Chord(name)))
            t += length
        assert abs(t - beats_per_bar) < 1e-9, bar_text
        bars.append(items)
    return bars


def melody(text, beats_per_bar):
    """'F5:1.5 E5:.5 D5 A4 | r:4' -> [(bar, beat, length, key)]; bare notes last one beat.

    A trailing '~' ties a note into the next token of the same pitch, so long
    notes can cross bar lines while every bar is still checked to add up.
    """
    notes, held = [], None
    for bar, bar_text in enumerate(text.split("|")):
        t = 0.0
        for token in bar_text.split():
            name, _, length = token.partition(":")
            tie = name.endswith("~")
            name = name.rstrip("~")
            length = float(length) if length else 1.0
            if name == "r":
                held = None
            else:
                key = pitch(name)
                if held and held[3] == key:
                    held[2] += length
                else:
                    held = [bar, t, length, key]
                    notes.append(held)
                if not tie:
                    held = None
            t += length
        assert abs(t - beats_per_bar) < 1e-9, (bar, bar_text, t)
    return [tuple(n) for n in notes]
