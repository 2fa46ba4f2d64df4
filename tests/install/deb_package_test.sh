#!/usr/bin/env bash
# Builds the Debian package with cpack into a temporary folder and inspects it: its control
# data (name, version, section, the runtime libraries it depends on), its contents (the
# launcher on the PATH, the game, its files with the font's licence, the desktop integration,
# the licences and changelogs), and what lintian, Debian's own checker, says of it.
# Usage: deb_package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
BUILD="$1"
SOURCE="$2"
WORK="$(mktemp -d /tmp/tessaly-deb-XXXXXX)"
trap 'rm -rf "$WORK"' EXIT

Fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$BUILD" && cpack -G DEB -B "$WORK" > "$WORK/cpack.log" 2>&1) ||
    Fail "cpack failed: $(tail -n 20 "$WORK/cpack.log")"
upstream="$(sed -nE 's/^project\(Tessaly VERSION ([0-9.]+).*/\1/p' "$SOURCE/CMakeLists.txt")"
revision="$(sed -nE 's/^set\(CPACK_DEBIAN_PACKAGE_RELEASE ([0-9]+)\)$/\1/p' "$SOURCE/packaging/Install.cmake")"
[ -n "$upstream" ] && [ -n "$revision" ] || Fail "no version ('$upstream') or Debian revision ('$revision')"
version="$upstream-$revision"
deb="$WORK/tessaly_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || Fail "no $(basename "$deb"); made: $(ls "$WORK")"

dpkg-deb --info "$deb" > "$WORK/info" || Fail "dpkg-deb --info cannot read the package"
Field() {
    sed -nE "s/^ $1: (.*)/\1/p" "$WORK/info"
}
[ "$(Field Package)" = tessaly ] || Fail "Package: $(Field Package)"
[ "$(Field Version)" = "$version" ] || Fail "Version: $(Field Version)"
[ "$(Field Section)" = games ] || Fail "Section: $(Field Section)"
# A synopsis line, then the long text under it, once.
[ "$(grep -c 'walk a dark maze' "$WORK/info")" -eq 1 ] && grep -qE '^  Tessaly is a ' "$WORK/info" ||
    Fail "the description: $(sed -n '/Description/,/Maintainer/p' "$WORK/info")"
depends="$(Field Depends)"
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libc6; do
    echo "$depends" | tr ',' '\n' | grep -qE "^ *$library( |$)" ||
        Fail "Depends lacks $library: $depends"
done
# The development packages are for building, not for playing.
if echo "$depends" | grep -q -- '-dev'; then
    Fail "Depends names a development package: $depends"
fi

dpkg-deb --contents "$deb" > "$WORK/contents" || Fail "dpkg-deb --contents cannot read the package"
for path in ./usr/games/tessaly ./usr/games/tessaly-map ./usr/libexec/tessaly/tessaly \
    ./usr/share/tessaly/fonts/Comfortaa.ttf ./usr/share/tessaly/fonts/OFL.txt \
    ./usr/share/tessaly/maps/world1.sav ./usr/share/tessaly/textures/tiles/block.png \
    ./usr/share/tessaly/sounds/light.ogg \
    ./usr/share/doc/tessaly/README.md ./usr/share/doc/tessaly/copyright \
    ./usr/share/doc/tessaly/changelog.gz ./usr/share/doc/tessaly/changelog.Debian.gz \
    ./usr/share/man/man6/tessaly.6.gz ./usr/share/man/man1/tessaly-map.1.gz \
    ./usr/share/applications/com.kestrow.Tessaly.desktop \
    ./usr/share/metainfo/com.kestrow.Tessaly.metainfo.xml \
    ./usr/share/icons/hicolor/48x48/apps/com.kestrow.Tessaly.png \
    ./usr/share/icons/hicolor/scalable/apps/com.kestrow.Tessaly.svg; do
    grep -qE " $path$" "$WORK/contents" || Fail "the package lacks $path"
done
grep -E ' \./usr/games/tessaly$' "$WORK/contents" | grep -q '^-rwxr-xr-x root/root' ||
    Fail "the launcher is not an executable owned by root: $(grep ' ./usr/games/tessaly$' "$WORK/contents")"
# Nothing outside /usr, and nothing of the build, the tests or the benchmarks.
if grep -vE ' \./(usr(/.*)?)?$' "$WORK/contents" > "$WORK/outside"; then
    Fail "files outside /usr: $(head -n 3 "$WORK/outside")"
fi
if grep -E 'test|bench|gtest|benchmark|png-probe|/include/|\.a$' "$WORK/contents" > "$WORK/stray"; then
    Fail "build or test files in the package: $(head -n 3 "$WORK/stray")"
fi

# The launcher in the package points at the game and files of the same package.
dpkg-deb -x "$deb" "$WORK/root"
[ -x "$WORK/root/usr/libexec/tessaly/tessaly" ] || Fail "the packaged game is not executable"
grep -qx 'game="$bindir/../libexec/tessaly/tessaly"' "$WORK/root/usr/games/tessaly" ||
    Fail "the packaged launcher looks for the game elsewhere"
# The newest entry of the packaging's changelog is the package's own version: a new release
# needs an entry of its own.
changelog_version="$(zcat "$WORK/root/usr/share/doc/tessaly/changelog.Debian.gz" |
    dpkg-parsechangelog -l - -S Version)" || Fail "changelog.Debian.gz does not parse"
[ "$changelog_version" = "$version" ] ||
    Fail "changelog.Debian.gz ends at $changelog_version, the package is $version: add an entry"

# --- lintian ---------------------------------------------------------------------------------
# The overrides the package may carry, each with why lintian is wrong about this package. Any
# other override fails here, so no new complaint is hushed without its reason written down.
accepted_overrides=(
    # The first changelog entry closes no intent-to-package bug: the package is made and handed
    # out by Kestrow from the game's own build, not uploaded to Debian, so there is none.
    initial-upload-closes-no-bugs
)
command -v lintian > /dev/null || Fail "no lintian: scripts/install-deps.sh installs it"
# Info tags are shown too, so that an override that no longer matches anything is seen.
lintian --fail-on error,warning --display-info "$deb" \
    > "$WORK/lintian.out" 2> "$WORK/lintian.err" ||
    Fail "lintian: $(grep -E '^[EW]: ' "$WORK/lintian.out" || tail -n 5 "$WORK/lintian.err")"
if grep -E '^[EW]: |unused-override|mismatched-override' "$WORK/lintian.out" > "$WORK/lintian.bad"; then
    Fail "lintian: $(cat "$WORK/lintian.bad")"
fi
overrides="$WORK/root/usr/share/lintian/overrides/tessaly"
for tag in $(sed -nE 's/^tessaly: ([a-z0-9-]+).*/\1/p' "$overrides" 2> /dev/null); do
    printf '%s\n' "${accepted_overrides[@]}" | grep -qx -- "$tag" ||
        Fail "an override of $tag, with no reason for it in this test"
done
echo "PASS: $(basename "$deb"), Depends: $depends"
