#!/usr/bin/env bash
# Writes resources/maps/world<n>.sav from levels.py; when tessaly-map has been built, checks each
# strictly and proves that each can be finished.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
/usr/bin/python3 "$here/levels.py" "$root/resources/maps"
if [ -x "$root/build/tessaly-map" ]; then
    maps=()
    level=1
    while [ -f "$root/resources/maps/world$level.sav" ]; do
        maps+=("$root/resources/maps/world$level.sav")
        level=$((level + 1))
    done
    "$root/build/tessaly-map" check --strict "${maps[@]}"
    "$root/build/tessaly-map" solve "${maps[@]}"
fi
