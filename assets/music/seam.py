#!/usr/bin/env python3
"""Cut one loop period out of a multi-pass render so that it wraps without a click.

usage: seam.py RENDER.f32 LOOPFILE OUT.f32

RENDER.f32 is raw native-endian float32 stereo from fluidsynth. The period
[start, start + length) already carries the previous pass's tails. The only
remaining mismatch is the render's own jitter (events land on 64-frame blocks),
so the first few milliseconds are crossfaded from the audio that really follows
the period's last sample into the period's own start: sample N-1 of the loop is
then followed by exactly what the synth played after it.
"""

import array
import sys

CHANNELS = 2
FADE_FRAMES = 2205  # 50 ms: far longer than a block of jitter, too short to hear


def main():
    render_path, loop_path, out_path = sys.argv[1:4]
    with open(loop_path) as fh:
        start, length = (int(x) for x in fh.read().split())
    audio = array.array("f")
    with open(render_path, "rb") as fh:
        audio.frombytes(fh.read())
    if sys.byteorder != "little":
        audio.byteswap()
    need = (start + length + FADE_FRAMES) * CHANNELS
    if len(audio) < need:
        sys.exit("seam.py: render is %d frames, need %d" % (len(audio) // CHANNELS, need // CHANNELS))

    a = start * CHANNELS
    b = (start + length) * CHANNELS
    loop = audio[a:b]
    worst = 0.0
    for i in range(FADE_FRAMES * CHANNELS):
        head, after = audio[a + i], audio[b + i]
        worst = max(worst, abs(head - after))
        w = (i // CHANNELS) / FADE_FRAMES
        loop[i] = after * (1.0 - w) + head * w
    peak = max(max(loop), -min(loop))
    print("seam: %d frames, passes differ by at most %.5f at the seam (peak %.4f)"
          % (length, worst, peak))
    if sys.byteorder != "little":
        loop.byteswap()
    with open(out_path, "wb") as fh:
        loop.tofile(fh)


if __name__ == "__main__":
    main()
