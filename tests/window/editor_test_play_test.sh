#!/usr/bin/env bash
# Test-play and the check in the real editor, with real keys: a 6 x 3 map with a start and a
# finish, F5 to play it, a walk to the finish, Escape back to the editor, Ctrl+Z; the saved
# file shows that the undo acted on the map as it was before the test-play. Then the finish
# is walled off and F6 says, in the log, that the map cannot be finished. SIGTERM and a clean
# exit close the run.
#
# Map files go to a private XDG_DATA_HOME and HOME set up by WindowSession.sh.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"

MAP_FILE="$MAP_DIR/trip.sav"

# Toolbar and dialog controls, in window pixels of the 1024 x 768 window.
NEW_BUTTON="40 12"
SAVE_BUTTON="198 12"
WIDTH_BOX="452 359"
HEIGHT_BOX="572 359"
CREATE_BUTTON="452 416"
NAME_BOX="512 361"
CONFIRM_SAVE="452 416"

# --- the run -------------------------------------------------------------------------------

StartGame
WaitForGameWindow

WaitForScreen MenuSettled "the main menu after the splash" 90 > /dev/null
Click 512 340
WaitForScreen EditorShown "the editor after the menu's fade" 60 > /dev/null

Click $NEW_BUTTON
Click $WIDTH_BOX
TypeText 6
Click $HEIGHT_BOX
TypeText 3
Click $CREATE_BUTTON
Wheel 4         # 2, start
ClickTile 1 1
Wheel 4         # 3, finish
ClickTile 4 1

PressKey F5
WaitForLine "Testing the map" 1
# To the finish, 28 ticks at 5 pixels a tick, and back to the editor.
Hold Right 60
PressKey Escape
WaitForLine "Test ended" 1

# The finish was the last edit before the test-play: Ctrl+Z takes it away.
ChordCtrl z
WaitForLine "Undo: paint, 1 tile" 1
Click $SAVE_BUTTON
Click $NAME_BOX
TypeText trip
Click $CONFIRM_SAVE
WaitForLine "Map Saved!" 1
[ -f "$MAP_FILE" ] || Fail "logged as saved but $MAP_FILE is not there"
[ "$(sed -n 5p "$MAP_FILE")" = "1 2 0 0 0 1" ] \
    || Fail "the undo did not act on the map as it was before the test: row 1 is '$(sed -n 5p "$MAP_FILE")'"

# The finish again, walled off from the start; F6 checks the map.
ClickTile 4 1   # still 3, finish
Wheel 5
Wheel 5         # 1, wall
ClickTile 3 1
PressKey F6
WaitForLine "Check: cannot be finished: no finish can be reached from the start." 1 60

StopGame
grep -qx 'Destroyed texture: 1' "$WORK/game.out" || Fail "no orderly shutdown"
echo "PASS: test-played, returned, undone on the map as it was, saved; the walled-off finish checked as unreachable; clean exit"
