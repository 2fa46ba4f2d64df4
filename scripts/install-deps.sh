#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the game need. Safe to run
# again: it only calls apt-get when something is missing.
set -euo pipefail

PACKAGES=(
    g++ cmake make pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    # zlib: the engine writes PNG files without SDL.
    zlib1g-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth xdotool openbox
    # xev and xprop: a window test watches the windows the game makes and destroys.
    x11-utils
    clang-14 libclang-rt-14-dev
    desktop-file-utils appstream groff-base dpkg-dev file
    # msgfmt and xgettext: the translations are compiled at build time.
    gettext
    # Debian's own checker, run on the built package.
    lintian
    # GNU time: the performance table reads a command's own peak memory from it.
    time
)

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
