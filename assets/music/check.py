#!/usr/bin/env python3
"""Fails the build if a track is the wrong length, clips, is silent or clicks at the wrap.

usage: check.py FILE.ogg...
"""

import array
import math
import subprocess
import sys

RATE = 44100


def decode(path):
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "floating-point", "-b", "32", "-L", "-"],
                         check=True, stdout=subprocess.PIPE).stdout
    samples = array.array("f")
    samples.frombytes(raw)
    if sys.byteorder != "little":
        samples.byteswap()
    return samples[0::2], samples[1::2]


def db(x):
    return 20 * math.log10(x) if x > 0 else float("-inf")


def check(path):
    problems = []
    left, right = decode(path)
    frames = len(left)
    seconds = frames / RATE
    if not 45 <= seconds <= 90:
        problems.append("length %.2f s" % seconds)
    peak = max(max(left), -min(left), max(right), -min(right))
    if peak >= 0.99:
        problems.append("peak %.2f dBFS is at full scale" % db(peak))
    rms = math.sqrt(sum(x * x for x in left[::7]) / len(left[::7]))
    if db(rms) < -40:
        problems.append("nearly silent (rms %.1f dBFS)" % db(rms))

    # At the wrap the player goes from the last frame to the first. Compare that
    # step with the steps the music itself takes around there.
    worst_ratio = 0.0
    for ch in (left, right):
        steps = [abs(ch[i + 1] - ch[i]) for i in range(frames - 2205, frames - 1)]
        steps += [abs(ch[i + 1] - ch[i]) for i in range(0, 2205)]
        wrap = abs(ch[0] - ch[-1])
        typical = max(steps)
        worst_ratio = max(worst_ratio, wrap / typical if typical else 0.0)
        if wrap > typical * 1.5 + 1e-4:
            problems.append("jump of %.4f at the wrap (largest nearby step %.4f)" % (wrap, typical))
    print("%s: %.2f s, peak %.2f dBFS, rms %.1f dBFS, wrap step / largest nearby step %.2f"
          % (path, seconds, db(peak), db(rms), worst_ratio))
    return problems


def main():
    failed = False
    for path in sys.argv[1:]:
        for problem in check(path):
            print("%s: %s" % (path, problem), file=sys.stderr)
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
