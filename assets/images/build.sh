#!/usr/bin/env bash
# Rebuilds every image under resources/textures/, and the desktop icons under packaging/icons/,
# from assets/images/gen.py.
# Run from anywhere; needs root the first time to install the renderers.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
dest="$root/resources/textures"

need=()
for pkg in librsvg2-bin imagemagick fonts-comfortaa fontconfig; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
if [ "${#need[@]}" -gt 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi

# /usr/local may hold wrappers around these tools; the Debian ones are what we pin.
RSVG=/usr/bin/rsvg-convert
MAGICK=/usr/bin/convert
PY=/usr/bin/python3

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$PY" "$here/gen.py" "$work"

mkdir -p "$dest/tiles" "$dest/player"

# Strip text and time chunks so an unchanged picture gives an unchanged file.
finish() {
  "$MAGICK" "$1" -strip -define png:exclude-chunks=date,time "PNG32:$2"
}

render() { # svg png width height
  "$RSVG" --width "$3" --height "$4" "$work/$1" -o "$work/out.png"
  finish "$work/out.png" "$dest/$2"
}

# Dark, wide gradients band at 8 bits; a fixed-seed grain of about one level
# breaks the steps up without showing as noise.
render_grain() { # svg png width height
  "$RSVG" --width "$3" --height "$4" "$work/$1" -o "$work/out.png"
  "$MAGICK" "$work/out.png" -seed 1907 -channel RGB -attenuate 0.35 +noise Uniform +channel "$work/grain.png"
  finish "$work/grain.png" "$dest/$2"
}

render_grain splash.svg splash.png 1024 768
render_grain background.svg background.png 1024 768
render logo.svg logo.png 1024 250
render darknesslevel.svg darknesslevel.png 256 10

# The fade must be opaque black with no alpha surprises.
"$MAGICK" -size 64x64 xc:black -strip -define png:exclude-chunks=date,time "PNG24:$dest/transitions.png"

finish "$work/overlay.png" "$dest/overlay.png"

for t in block start finish light redportal blueportal yellowportal missingtexture; do
  render "tiles/$t.svg" "tiles/$t.png" 48 48
done

for p in topleft top topright left standing right bottomleft bottom bottomright blink; do
  render "player/$p.svg" "player/$p.png" 32 32
done

# The desktop icon: the SVG itself for the scalable size, and the fixed sizes menus ask for.
icons="$root/packaging/icons"
mkdir -p "$icons"
cp "$work/icon.svg" "$icons/tessaly.svg"
for size in 48 64 128 256; do
  "$RSVG" --width "$size" --height "$size" "$work/icon.svg" -o "$work/out.png"
  finish "$work/out.png" "$icons/tessaly-$size.png"
done

echo "images written to $dest and $icons"
