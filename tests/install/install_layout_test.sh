#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR as a packager would, checks that every file lands
# where menus, man and the launcher look for it and that the licences are stated as Debian reads
# them, runs the desktop-file and AppStream validators on what was installed, and starts the
# launcher through a link from a moved prefix, from /, to play and to ask for the version.
# Usage: install_layout_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
BUILD="$1"
SOURCE="$2"
WORK="$(mktemp -d /tmp/tessaly-install-XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
APP_ID=com.kestrow.Tessaly

Fail() {
    echo "FAIL: $*" >&2
    exit 1
}

PngSize() {
    local file="$1"
    echo "$((16#$(od -An -tx1 -j16 -N4 "$file" | tr -d ' \n')))x$((16#$(od -An -tx1 -j20 -N4 "$file" | tr -d ' \n')))"
}

DESTDIR="$WORK/stage" cmake --install "$BUILD" --prefix /usr > "$WORK/install.log" ||
    Fail "cmake --install failed: $(cat "$WORK/install.log")"
usr="$WORK/stage/usr"

# --- where everything lands ------------------------------------------------------------------
[ "$(ls "$WORK/stage")" = "usr" ] || Fail "installed outside the prefix: $(ls "$WORK/stage")"
[ "$(ls "$usr" | tr '\n' ' ')" = "games libexec share " ] ||
    Fail "unexpected top-level folders: $(ls "$usr" | tr '\n' ' ')"
[ "$(ls "$usr/games" | tr '\n' ' ')" = "tessaly tessaly-map " ] ||
    Fail "games/ holds $(ls "$usr/games" | tr '\n' ' ')"
# The map tool is one program: nothing of it is left in libexec/.
[ "$(ls "$usr/libexec/tessaly" | tr '\n' ' ')" = "tessaly " ] ||
    Fail "libexec/tessaly/ holds $(ls "$usr/libexec/tessaly" | tr '\n' ' ')"
for program in games/tessaly games/tessaly-map libexec/tessaly/tessaly; do
    [ -f "$usr/$program" ] && [ -x "$usr/$program" ] || Fail "$program is missing or not executable"
done
head -n 1 "$usr/games/tessaly" | grep -qx '#!/bin/sh' || Fail "games/tessaly is not the launcher"
# The resources as the game reads them, and the font's licence beside the font.
diff -r "$SOURCE/resources" "$usr/share/tessaly" > "$WORK/diff" ||
    Fail "share/tessaly differs from resources/: $(head -n 5 "$WORK/diff")"
[ -f "$usr/share/tessaly/fonts/OFL.txt" ] || Fail "the font's licence is not beside the font"
for file in share/doc/tessaly/README.md share/doc/tessaly/copyright share/doc/tessaly/changelog.gz \
    share/man/man6/tessaly.6.gz share/man/man1/tessaly-map.1.gz \
    "share/applications/$APP_ID.desktop" "share/metainfo/$APP_ID.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$APP_ID.svg"; do
    [ -s "$usr/$file" ] || Fail "$file is missing"
done
for size in 48 64 128 256; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
    [ -f "$icon" ] || Fail "no ${size}px icon"
    [ "$(PngSize "$icon")" = "${size}x${size}" ] || Fail "the ${size}px icon is $(PngSize "$icon")"
done
grep -q '<svg ' "$usr/share/icons/hicolor/scalable/apps/$APP_ID.svg" || Fail "the scalable icon is no SVG"
zcat "$usr/share/doc/tessaly/changelog.gz" | cmp -s - "$SOURCE/CHANGELOG.md" ||
    Fail "changelog.gz is not CHANGELOG.md"
# The packaging's own changelog and lintian's overrides are for the .deb only.
[ ! -e "$usr/share/doc/tessaly/changelog.Debian.gz" ] && [ ! -e "$usr/share/lintian" ] ||
    Fail "a plain install carries the Debian package's own files"

# --- licences --------------------------------------------------------------------------------
# Debian's machine-readable copyright: everything under MIT, in the words of LICENSE, but the
# font, under the OFL. A file under yet another licence needs a stanza of its own.
copyright="$usr/share/doc/tessaly/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    Fail "the copyright file is not in Debian's machine-readable format"
stanzas="$(awk '/^Files:/ { files = $2 } /^License:/ && files { print files " " $2; files = "" }' "$copyright")"
[ "$stanzas" = "$(printf '* MIT\nresources/fonts/* OFL-1.1')" ] ||
    Fail "the copyright file's files and licences: $stanzas"
# The licence's own paragraph, not the License: line of the Files stanza.
awk 'text && /^$/ { exit } text; /^License: MIT$/ && last == "" { text = 1 } { last = $0 }' "$copyright" |
    sed -E 's/^ //; s/^\.$//' | cmp -s - <(tail -n +5 "$SOURCE/LICENSE") ||
    Fail "the MIT text in the copyright file differs from LICENSE"

# --- validators ------------------------------------------------------------------------------
desktop="$usr/share/applications/$APP_ID.desktop"
desktop-file-validate "$desktop" > "$WORK/desktop.out" 2>&1 ||
    Fail "desktop-file-validate: $(cat "$WORK/desktop.out")"
[ ! -s "$WORK/desktop.out" ] || Fail "desktop-file-validate: $(cat "$WORK/desktop.out")"
appstreamcli validate --no-net "$usr/share/metainfo/$APP_ID.metainfo.xml" > "$WORK/appstream.out" 2>&1 ||
    Fail "appstreamcli validate: $(cat "$WORK/appstream.out")"
grep -qx 'Categories=Game;LogicGame;' "$desktop" || Fail "the desktop file's categories"
# The menu entry must start what is on the PATH and show the icon that was installed.
grep -qx 'Exec=tessaly' "$desktop" || Fail "the desktop file does not start the launcher"
grep -qx "Icon=$APP_ID" "$desktop" || Fail "the desktop file names another icon"
grep -q '<project_license>MIT</project_license>' "$usr/share/metainfo/$APP_ID.metainfo.xml" ||
    Fail "the metainfo does not name the MIT licence"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" \
    "$usr/share/metainfo/$APP_ID.metainfo.xml" || Fail "the metainfo names another desktop file"
version="$(sed -nE 's/^project\(Tessaly VERSION ([0-9.]+).*/\1/p' "$SOURCE/CMakeLists.txt")"
grep -q "<release version=\"$version\"" "$usr/share/metainfo/$APP_ID.metainfo.xml" ||
    Fail "the metainfo has no release entry for $version"

# --- translations ----------------------------------------------------------------------------
# Each language of po/LINGUAS: its catalogue where the game looks from libexec/, and its words
# in the menu entry and the metainfo.
metainfo="$usr/share/metainfo/$APP_ID.metainfo.xml"
for language in $(grep -v '^#' "$SOURCE/po/LINGUAS"); do
    [ -s "$usr/share/locale/$language/LC_MESSAGES/tessaly.mo" ] ||
        Fail "no catalogue for $language in share/locale"
    grep -q "^Comment\[$language\]=" "$desktop" || Fail "the menu entry has no $language comment"
    grep -q "<summary xml:lang=\"$language\">" "$metainfo" || Fail "the metainfo has no $language summary"
done

# --- man pages and help ----------------------------------------------------------------------
for page in share/man/man6/tessaly.6.gz share/man/man1/tessaly-map.1.gz; do
    zcat "$usr/$page" | groff -man -ww -z > "$WORK/groff.out" 2>&1 || Fail "groff: $page"
    [ ! -s "$WORK/groff.out" ] || Fail "groff warns on $page: $(cat "$WORK/groff.out")"
    zcat "$usr/$page" | head -n 1 | grep -qF "\"Tessaly $version\"" ||
        Fail "$page names another version: $(zcat "$usr/$page" | head -n 1)"
done
"$usr/games/tessaly-map" --help > "$WORK/help.out" || Fail "tessaly-map --help failed"
grep -q '^Usage: tessaly-map COMMAND \[ARGUMENTS\]$' "$WORK/help.out" || Fail "tessaly-map --help: no usage"
# Solving runs a second program, found from where tessaly-map is installed.
(cd / && "$usr/games/tessaly-map" solve "$usr/share/tessaly/maps/world1.sav" > "$WORK/solve.out" 2>&1) ||
    Fail "the installed tessaly-map cannot solve level 1: $(tail -n 3 "$WORK/solve.out")"
grep -q '^Solved in ' "$WORK/solve.out" || Fail "the installed solve printed no answer"

# --- the launcher, away from where it was installed ------------------------------------------
# The prefix moves and a link in another folder starts it, from /. Without a display the game
# stops at once with status 1, but only after it opened its log: where that log lands shows the
# launcher found the game and started it in the player's directory.
mv "$usr" "$WORK/moved"
mkdir "$WORK/games"
ln -s ../moved/games/tessaly "$WORK/games/tessaly"
home="$WORK/home"
user="$home/.local/share/Kestrow/Tessaly"
mkdir -p "$home"
status=0
(cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$home" SDL_VIDEODRIVER=x11 \
    SDL_AUDIODRIVER=dummy "$WORK/games/tessaly" > "$WORK/game.out" 2>&1) || status=$?
[ "$status" -eq 1 ] || Fail "without a display: status $status, expected 1: $(tail -n 5 "$WORK/game.out")"
[ "$(readlink "$user/resources")" = "$WORK/moved/share/tessaly" ] ||
    Fail "resources links to '$(readlink "$user/resources")'"
[ -d "$user/screenshots" ] || Fail "no screenshots/ in the player's directory"
log="$(ls "$user/logs")"
[ "$(echo "$log" | wc -l)" -eq 1 ] && grep -q 'Error SDL_Init!' "$user/logs/$log" ||
    Fail "the game's log is not in $user/logs: '$log'"
[ "$(stat -c %a "$user")" = 700 ] || Fail "the player's directory is open to others"

# An empty XDG_DATA_HOME is the default one, as SDL has it for the editor's maps.
status=0
(cd / && env -u DISPLAY HOME="$home" XDG_DATA_HOME= SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$WORK/games/tessaly" > "$WORK/game.out" 2>&1) || status=$?
[ "$status" -eq 1 ] && [ "$(ls "$user/logs" | wc -l)" -eq 2 ] ||
    Fail "an empty XDG_DATA_HOME did not mean ~/.local/share (status $status)"
# A relative one is ignored too: nothing lands under the folder the launcher was started from.
mkdir "$WORK/started-here"
status=0
(cd "$WORK/started-here" && env -u DISPLAY HOME="$home" XDG_DATA_HOME=relative \
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$WORK/games/tessaly" > "$WORK/game.out" 2>&1) ||
    status=$?
[ "$status" -eq 1 ] && [ "$(ls "$user/logs" | wc -l)" -eq 3 ] ||
    Fail "a relative XDG_DATA_HOME did not mean ~/.local/share (status $status)"
[ -z "$(ls -A "$WORK/started-here")" ] ||
    Fail "a relative XDG_DATA_HOME made files where the launcher started: $(ls -A "$WORK/started-here")"

# --version reaches the game, which answers before SDL starts: with no display and X11 asked
# for, a start would fail. Nothing is made for it, neither the player's directory nor a log.
mkdir "$WORK/cwd"
answer="$(cd "$WORK/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME -u XDG_CONFIG_HOME \
    HOME="$WORK/version-home" SDL_VIDEODRIVER=x11 "$WORK/games/tessaly" --version 2>&1)" ||
    Fail "tessaly --version failed: $answer"
[ "$answer" = "Tessaly $version" ] || Fail "tessaly --version said '$answer', not 'Tessaly $version'"
[ ! -e "$WORK/version-home" ] && [ -z "$(ls -A "$WORK/cwd")" ] ||
    Fail "tessaly --version made files: $(find "$WORK/version-home" "$WORK/cwd" 2>/dev/null)"

# Failures the launcher must name instead of starting a game that finds nothing.
status=0
env -u HOME -u XDG_DATA_HOME "$WORK/games/tessaly" > "$WORK/game.out" 2>&1 || status=$?
[ "$status" -eq 1 ] && grep -q 'neither XDG_DATA_HOME nor HOME is set' "$WORK/game.out" ||
    Fail "without HOME: status $status, '$(cat "$WORK/game.out")'"
other="$WORK/other"
mkdir -p "$other/Kestrow/Tessaly"
touch "$other/Kestrow/Tessaly/resources"
status=0
env XDG_DATA_HOME="$other" "$WORK/games/tessaly" > "$WORK/game.out" 2>&1 || status=$?
[ "$status" -eq 1 ] && grep -q 'resources is in the way' "$WORK/game.out" ||
    Fail "a file named resources: status $status, '$(cat "$WORK/game.out")'"
mv "$WORK/moved/share/tessaly" "$WORK/data-gone"
status=0
env XDG_DATA_HOME="$WORK/third" "$WORK/games/tessaly" > "$WORK/game.out" 2>&1 || status=$?
[ "$status" -eq 1 ] && grep -q "the game's files are not in" "$WORK/game.out" ||
    Fail "without its files: status $status, '$(cat "$WORK/game.out")'"
echo "PASS: installed layout, validators, man pages, launcher from a moved prefix"
