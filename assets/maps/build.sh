#!/usr/bin/env bash
# Writes resources/maps/world<n>.sav from levels.py and checks each with tessaly-map when it has
# been built.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
/usr/bin/python3 "$here/levels.py" "$root/resources/maps"
if [ -x "$root/build/tessaly-map" ]; then
    "$root/build/tessaly-map" check "$root"/resources/maps/world*.sav
fi
