#!/usr/bin/env python3
"""Fails the build if an effect is too long, silent, clicks at either end, or peaks as loud as
the music it plays over.

usage: check.py MUSIC_DIR EFFECT.ogg...
"""

import glob
import math
import os
import sys

from vorbis import decode

MAX_SECONDS = 1.0
# The decoder's first and last samples: an effect that starts or stops on a large value clicks.
EDGE_LIMIT = 0.01


def db(x):
    return 20 * math.log10(x) if x > 0 else float("-inf")


def peak_of(channels):
    return max(max(abs(s) for s in channel) for channel in channels)


def music_peak(music_dir):
    tracks = sorted(glob.glob(os.path.join(music_dir, "*.ogg")))
    if not tracks:
        raise SystemExit("check.py: no music in %s to compare with" % music_dir)
    return min(peak_of(decode(path)[2]) for path in tracks)


def check(path, ceiling):
    problems = []
    rate, _, channels = decode(path)
    frames = len(channels[0])
    seconds = frames / rate
    peak = peak_of(channels)
    if not 0.02 <= seconds <= MAX_SECONDS:
        problems.append("length %.3f s" % seconds)
    if peak >= ceiling:
        problems.append("peak %.1f dBFS is not below the music's %.1f dBFS" % (db(peak), db(ceiling)))
    if db(peak) < -40:
        problems.append("nearly silent (peak %.1f dBFS)" % db(peak))
    edges = max(max(abs(c[0]), abs(c[-1])) for c in channels)
    if edges > EDGE_LIMIT:
        problems.append("starts or ends on %.4f: it clicks" % edges)
    print("%s: %.3f s, peak %.1f dBFS" % (path, seconds, db(peak)))
    return problems


def main():
    ceiling = music_peak(sys.argv[1])
    failed = False
    for path in sys.argv[2:]:
        for problem in check(path, ceiling):
            print("%s: %s" % (path, problem), file=sys.stderr)
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
