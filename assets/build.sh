#!/usr/bin/env bash
# Rebuilds every generated asset under resources/ from its sources: the images from
# assets/images/, the two music tracks from assets/music/, the sound effects from
# assets/sounds/ and the levels from assets/maps/. Installs the Debian packages the
# generators need (as root). The generated files are committed, so the game and its tests need
# none of these tools.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$here/images/build.sh"
bash "$here/music/build.sh"
bash "$here/sounds/build.sh"
bash "$here/maps/build.sh"
