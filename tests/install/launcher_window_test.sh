#!/usr/bin/env bash
# Starts the installed launcher from / under Xvfb, with a private HOME and XDG_DATA_HOME, and
# checks that the game comes up with all its files, logs into the player's logs/, saves F2
# screenshots into the player's screenshots/ and ends with status 0 on SIGTERM.
# Usage: launcher_window_test.sh --install BUILD_DIR   (installs into a temporary DESTDIR first)
#        launcher_window_test.sh LAUNCHER DATA_DIR     (an installed launcher and its share/tessaly)
set -euo pipefail
if [ "$1" = "--install" ]; then
    build="$2"
    launcher=""
else
    build=""
    launcher="$1"
    data="$2"
fi
# The session's game and root; the root's logs/ and screenshots/ are never touched here.
set -- "${launcher:-none}" /
source "$(dirname "${BASH_SOURCE[0]}")/../window/WindowSession.sh"

if [ -n "$build" ]; then
    DESTDIR="$WORK/stage" cmake --install "$build" --prefix /usr > "$WORK/install.log" ||
        Fail "cmake --install failed: $(cat "$WORK/install.log")"
    GAME="$WORK/stage/usr/games/tessaly"
    data="$WORK/stage/usr/share/tessaly"
fi

# A link left by an install that has since moved must be pointed at this one.
mkdir -p "$MAP_DIR"
ln -s /nonexistent/share/tessaly "$MAP_DIR/resources"

StartXvfb
cd /
# In German: the catalogues are found from the installed game too.
env -u LANG -u LC_ALL -u LC_MESSAGES LANGUAGE=de HOME="$GAME_HOME" XDG_DATA_HOME="$GAME_DATA" \
    SDL_AUDIODRIVER=dummy "$GAME" > "$WORK/game.out" 2>&1 &
GAME_PID=$!
WaitForOutput '^FPS [0-9]+' 60
FocusGame > /dev/null
# A desktop matches the window to its menu entry, and so to its icon, by the window's class.
class="$(sed -n 's/^StartupWMClass=//p' "$(dirname "$data")/applications/com.kestrow.Tessaly.desktop")"
[ -n "$class" ] && xdotool search --limit 1 --class "^$class\$" > /dev/null ||
    Fail "no window of class '$class', the menu entry's StartupWMClass"

[ "$(readlink "$MAP_DIR/resources")" = "$data" ] ||
    Fail "resources links to '$(readlink "$MAP_DIR/resources")', not $data"
# Every image, the font and both tracks were found through the link.
if grep -aE "Couldn't load|couldn't be loaded" "$WORK/game.out" > "$WORK/errors"; then
    Fail "the game missed files: $(head -n 3 "$WORK/errors")"
fi
grep -aq '^\[[0-9:]*\] Texture loaded: resources/textures/splash.png$' "$WORK/game.out" || Fail "no splash image"
grep -aq '^\[[0-9:]*\] Font loaded! Filepath: resources/fonts/Comfortaa.ttf' "$WORK/game.out" ||
    Fail "no font"
grep -aq '^\[[0-9:]*\] Language: de$' "$WORK/game.out" || Fail "the installed game speaks no German"
log="$(grep -aoE 'logs/log-[0-9-]+\.txt' "$WORK/game.out" | head -n 1)"
[ -n "$log" ] && [ -f "$MAP_DIR/$log" ] || Fail "the log '$log' is not in $MAP_DIR/logs"
grep -q '^Used Render Driver:$' "$MAP_DIR/$log" || Fail "the system report is not in $MAP_DIR/$log"

xdotool key F2
WaitForOutput 'Created Screenshot: screenshots/screenshot-[0-9-]+\.png!' 30
shot="$(grep -aoE 'screenshots/screenshot-[0-9-]+\.png' "$WORK/game.out" | head -n 1)"
[ -f "$MAP_DIR/$shot" ] || Fail "$shot is not in $MAP_DIR/screenshots"
[ "$(PngSize "$MAP_DIR/$shot")" = "1024x768" ] || Fail "$shot is $(PngSize "$MAP_DIR/$shot")"

StopGame
echo "PASS: $GAME from /: window, log in $MAP_DIR/logs, F2 in $MAP_DIR/screenshots, exit 0"
