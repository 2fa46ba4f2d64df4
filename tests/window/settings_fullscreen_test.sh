#!/usr/bin/env bash
# Settings that outlast the game, under a window manager as on a desktop: "Options",
# "Windowed" turned to "Fullscreen" and applied, SIGTERM. The next start opens fullscreen over
# the whole 1280 x 1024 screen from the stored settings. (Alt+Enter is tested in-process: the
# window manager here does not reliably hand a fullscreen window the key.) Every click is a person's: press, a tenth of a second, release.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"
WITH_WINDOW_MANAGER=1

BUTTON_FILL="238 238 242"

# The option screen of the 1024 x 768 window, its fade gone: the fullscreen button at rest.
OptionsShown() {
    [ "$(Pixel "$1" 515 53)" = "$BUTTON_FILL" ] && [ "$(Pixel "$1" 1020 764)" = "255 255 255" ]
}

StartGame
WaitForGameWindow
WaitForGeometry '1024x768\+[0-9]+\+[0-9]+' "a new player's window" > /dev/null
WaitForScreen MenuSettled "the main menu" 90 > /dev/null
Click 512 430
MoveTo 512 384
WaitForScreen OptionsShown "the option screen" 90 > /dev/null
[ ! -e "$SETTINGS_FILE" ] || Fail "settings were written before anything changed"
Click 582 62
MoveTo 512 384
Click 422 730
WaitForGeometry '1280x1024\+0\+0' "fullscreen after Apply" > /dev/null
grep -qx 'fullscreen = true' "$SETTINGS_FILE" || Fail "Apply stored: $(cat "$SETTINGS_FILE" 2>&1)"
StopGame

StartGame
WaitForOutput '^Using 2D$' 30
WINDOW="$(FocusGame)"
WaitForGeometry '1280x1024\+0\+0' "the window as the last run left it" > /dev/null
grep -aq 'WARNING' "$WORK/game.out" && Fail "the stored settings were warned about"
StopGame
echo "PASS: fullscreen applied, and kept for the next start"
