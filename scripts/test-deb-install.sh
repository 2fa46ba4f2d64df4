#!/usr/bin/env bash
# Builds the Debian package, installs it with apt as a player would, checks that `tessaly` on the
# PATH starts the game from / under Xvfb (log and F2 screenshot in the player's directory, exit 0
# on SIGTERM), and purges the package again, also when a check fails. Run as root, on a machine
# where the package is not installed; the libraries apt pulls in for it stay.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ "$(id -u)" -eq 0 ] || { echo "run as root: apt-get installs the package" >&2; exit 1; }
if dpkg-query -W -f='${Status}' tessaly 2>/dev/null | grep -q "ok installed"; then
    echo "tessaly is installed already; remove it first, so that this test leaves the machine as it was" >&2
    exit 1
fi

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
work="$(mktemp -d /tmp/tessaly-deb-install-XXXXXX)"
installed=0
Finish() {
    if [ "$installed" = 1 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tessaly > "$work/purge.log" 2>&1 ||
            { echo "apt-get purge tessaly failed:" >&2; cat "$work/purge.log" >&2; }
    fi
    rm -rf "$work"
}
trap Finish EXIT

(cd "$root/build" && cpack -G DEB -B "$work" > "$work/cpack.log")
deb="$(ls "$work"/tessaly_*.deb)"
echo "Installing $(basename "$deb") with apt-get"
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" > "$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; exit 1; }

# A player's PATH as Debian sets it up; root's has no games folder.
export PATH="/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games:$PATH"
launcher="$(command -v tessaly)" || { echo "FAIL: no tessaly on the PATH" >&2; exit 1; }
[ "$launcher" = /usr/games/tessaly ] || { echo "FAIL: tessaly on the PATH is $launcher" >&2; exit 1; }
bash "$root/tests/install/launcher_window_test.sh" "$launcher" /usr/share/tessaly
if command -v man > /dev/null; then
    man -w tessaly tessaly-map > /dev/null || { echo "FAIL: man finds no page" >&2; exit 1; }
fi
tessaly-map --help > /dev/null

installed=0
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tessaly > "$work/purge.log" 2>&1 ||
    { cat "$work/purge.log" >&2; exit 1; }
if [ -e /usr/games/tessaly ] || [ -e /usr/share/tessaly ] || [ -e /usr/libexec/tessaly ]; then
    echo "FAIL: files left after apt-get purge" >&2
    exit 1
fi
echo "PASS: apt-get install of $(basename "$deb"), tessaly from / under Xvfb, apt-get purge"
