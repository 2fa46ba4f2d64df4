#!/usr/bin/env bash
# Installs what is missing, builds and starts the game from the repository root.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
cd "$root"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting the game under Xvfb, a virtual X server, so that it still runs."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/tessaly
fi
exec ./build/tessaly
