#!/usr/bin/env bash
# Regenerates resources/musics/{title,game}.ogg from the note scores in compose.py.
# Same inputs give the same bytes: no randomness without a seed, fixed Ogg serials.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/resources/musics"

# shellcheck source=../need-packages.sh
source "$here/../need-packages.sh"
need_packages fluidsynth fluid-soundfont-gm sox vorbis-tools

sf2=/usr/share/sounds/sf2/FluidR3_GM.sf2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

python3 "$here/compose.py" "$work"

serial=1
for name in title game; do
    # Chorus off (its LFO is not periodic with the loop); reverb sized per piece.
    case "$name" in
        title) room=0.75; level=0.75 ;;
        game)  room=0.6;  level=0.6 ;;
    esac
    fluidsynth -n -i -q -C 0 -R 1 -g 0.4 -r 44100 \
        -o synth.reverb.room-size=$room -o synth.reverb.damp=0.4 \
        -o synth.reverb.width=0.9 -o synth.reverb.level=$level \
        -o synth.polyphony=256 -o synth.cpu-cores=1 \
        -O float -T raw -E little -F "$work/$name.render.f32" "$sf2" "$work/$name.mid"
    python3 "$here/seam.py" "$work/$name.render.f32" "$work/$name.loop" "$work/$name.f32"
    # Vorbis overshoots the source peak by a varying fraction of a dB, so encode
    # once, measure the decoded peak, and encode again with the level corrected
    # to land near -1 dBFS. 24-bit needs no dither, so the result is repeatable.
    target=-1.0
    gain=-1.2
    for attempt in 1 2; do
        sox -R -t raw -r 44100 -e floating-point -b 32 -c 2 -L "$work/$name.f32" \
            -e signed-integer -b 24 -t wavpcm "$work/$name.wav" gain -n "$gain"
        oggenc -Q -q 4 -s "$serial" -a "Tessaly" -t "$name" -o "$out/$name.ogg" "$work/$name.wav"
        peak=$(sox "$out/$name.ogg" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
        gain=$(awk -v g="$gain" -v p="$peak" -v t="$target" 'BEGIN {printf "%.2f", g + t - p}')
    done
    serial=$((serial + 1))
done

python3 "$here/check.py" "$out/title.ogg" "$out/game.ogg"
