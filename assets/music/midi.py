"""Just enough of the Standard MIDI File format to write Tessaly's scores.

Kept dependency-free so the music builds on a bare Debian with python3 alone.
"""

import struct

PPQ = 480  # ticks per quarter note; fine enough for sixteenths and small swells

NOTE_BASE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'C4' -> 60, 'Bb2' -> 46, 'F#5' -> 78. Scores read far better as names."""
    letter, rest = name[0].upper(), name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_BASE[letter] + shift


def _vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Part:
    """One instrument on one channel, with events placed in beats."""

    def __init__(self, name, channel, program=None, volume=100, pan=64, reverb=40):
        self.name = name
        self.channel = channel
        self.setup = []  # once, at tick zero: repeating them each pass would change nothing
        self.events = []  # (tick, order, bytes); order puts offs before ons at a tick
        if program is not None:
            self.setup.append((0, 1, bytes([0xC0 | channel, program])))
        for controller, value in ((7, volume), (10, pan), (91, reverb), (93, 0), (11, 127)):
            # CC93 = 0: chorus has a free-running LFO, which would make the passes differ.
            self.setup.append((0, 1, bytes([0xB0 | channel, controller, value])))

    def _add(self, tick, order, data):
        self.events.append((tick, order, data))

    def cc(self, beat, controller, value):
        value = max(0, min(127, int(round(value))))
        self._add(round(beat * PPQ), 2, bytes([0xB0 | self.channel, controller, value]))

    def note(self, beat, length, key, velocity):
        if isinstance(key, str):
            key = pitch(key)
        velocity = max(1, min(127, int(round(velocity))))
        on = round(beat * PPQ)
        off = max(on + 1, round((beat + length) * PPQ))
        self._add(on, 3, bytes([0x90 | self.channel, key, velocity]))
        self._add(off, 0, bytes([0x80 | self.channel, key, 0]))

    def ramp(self, start, end, controller, v0, v1, steps_per_beat=4):
        """Straight-line controller move, e.g. a crescendo on expression (CC11)."""
        steps = max(1, int(round((end - start) * steps_per_beat)))
        for i in range(steps + 1):
            t = i / steps
            self.cc(start + (end - start) * t, controller, v0 + (v1 - v0) * t)

    def shifted(self, beats):
        ticks = round(beats * PPQ)
        return [(t + ticks, o, d) for (t, o, d) in self.events]


def _track(name, events, end_tick):
    body = bytearray()
    title = name.encode("ascii")
    body += _vlq(0) + b"\xFF\x03" + _vlq(len(title)) + title
    last = 0
    for tick, _order, data in sorted(events, key=lambda e: (e[0], e[1])):
        body += _vlq(tick - last) + data
        last = tick
    body += _vlq(max(0, end_tick - last)) + b"\xFF\x2F\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def write(path, parts, bpm_us, beats_per_bar, passes_beats, total_beats):
    """Write a format-1 file playing each part at every offset in passes_beats.

    Rendering the score more than once lets the caller cut one period out of the
    middle, where the reverb tail of the last bar already rings into the first.
    """
    tempo_events = [
        (0, 0, b"\xFF\x51\x03" + struct.pack(">I", bpm_us)[1:]),
        (0, 0, b"\xFF\x58\x04" + bytes([beats_per_bar, 2, 24, 8])),
    ]
    end_tick = round(total_beats * PPQ)
    tracks = [_track("tempo", tempo_events, end_tick)]
    for part in parts:
        events = list(part.setup)
        for offset in passes_beats:
            events += part.shifted(offset)
        # Nothing may start at the very end: it would be cut off as it begins.
        events = [e for e in events if e[0] < end_tick or (e[0] == end_tick and e[1] == 0)]
        # A note-on cut off by end_tick would hang: close every open key at the end.
        open_keys = {}
        for tick, _o, data in sorted(events, key=lambda e: (e[0], e[1])):
            kind = data[0] & 0xF0
            if kind == 0x90:
                open_keys[data[1]] = open_keys.get(data[1], 0) + 1
            elif kind == 0x80 and open_keys.get(data[1]):
                open_keys[data[1]] -= 1
        for key, count in open_keys.items():
            for _ in range(count):
                events.append((end_tick, 0, bytes([0x80 | part.channel, key, 0])))
        tracks.append(_track(part.name, events, end_tick))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ)
    with open(path, "wb") as fh:
        fh.write(header + b"".join(tracks))
