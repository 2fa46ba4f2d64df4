#!/usr/bin/env bash
# Regenerates resources/sounds/*.ogg from the effects in compose.py and checks them against the
# music. Needs only Python and Debian's Ogg Vorbis libraries, reached through ctypes. Same
# inputs give the same bytes: the noise is seeded and every file has a fixed Ogg serial.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/resources/sounds"

# shellcheck source=../need-packages.sh
source "$here/../need-packages.sh"
need_packages python3 libogg0 libvorbis0a libvorbisenc2 libvorbisfile3

mkdir -p "$out"
rm -f "$out"/*.ogg
python3 "$here/compose.py" "$out"
python3 "$here/check.py" "$root/resources/musics" "$out"/*.ogg
