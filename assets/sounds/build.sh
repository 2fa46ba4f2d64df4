#!/usr/bin/env bash
# Regenerates resources/sounds/*.ogg from the effects in compose.py and checks them against the
# music. Needs only Python and Debian's Ogg Vorbis libraries, reached through ctypes. Same
# inputs give the same bytes: the noise is seeded and every file has a fixed Ogg serial.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/resources/sounds"

need=(python3 libogg0 libvorbis0a libvorbisenc2 libvorbisfile3)
missing=()
for p in "${need[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "build.sh: missing packages ${missing[*]}; run as root to install them" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi

mkdir -p "$out"
rm -f "$out"/*.ogg
python3 "$here/compose.py" "$out"
python3 "$here/check.py" "$root/resources/musics" "$out"/*.ogg
