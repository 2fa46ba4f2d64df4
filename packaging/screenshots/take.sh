#!/usr/bin/env bash
# Takes the AppStream screenshots from the real game under Xvfb with F2, the way a player would:
# the main menu, level one a few steps in, and level two in the level editor. Writes menu.png, play.png and
# editor.png beside this script. Run from anywhere after building: bash packaging/screenshots/take.sh
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$root/tests/window/WindowSession.sh" "$root/build/tessaly" "$root" "$root/build/tests/png-probe"

StartGame
WaitForOutput '^FPS [0-9]+' 30
WINDOW="$(FocusGame)"
cp "$(WaitForScreen MenuSettled "the main menu" 90)" "$here/menu.png"

# Play, then a few steps right and down once the level has come out from under its fade.
Click 512 250
sleep 8
xdotool keydown Right
sleep 1.2
xdotool keyup Right
xdotool keydown Down
sleep 0.6
xdotool keyup Down
sleep 0.5
cp "$(Screenshot)" "$here/play.png"
StopGame

# The editor with level two opened from the player's maps: Open, the first row, "Open".
mkdir -p "$MAP_DIR"
cp "$root/resources/maps/world2.sav" "$MAP_DIR/level two.sav"
StartGame
WaitForOutput '^FPS [0-9]+' 30
WINDOW="$(FocusGame)"
WaitForScreen MenuSettled "the main menu" 90 > /dev/null
Click 512 340
sleep 5
Click 119 12
Click 506 219
Click 452 546
WaitForOutput 'Map Loaded!' 30
sleep 1
cp "$(WaitForScreen MenuSettled "the level editor" 60)" "$here/editor.png"
StopGame
echo "screenshots written to $here"
