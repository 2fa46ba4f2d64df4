#!/usr/bin/env bash
# Builds a level in the real editor the way a person does, with the mouse and the keyboard:
# a new 12 x 9 map, walls (one of them dragged as a trail), start, finish, a light, a red and a
# blue portal, two erased cells, a red-to-blue link made with Ctrl, the light level set in the
# configure dialog, then saved under a name with a space. The saved file is checked with
# tessaly-map and tile by tile. Then another map replaces it and the open dialog brings it back:
# the window must show exactly what it showed after the save, and saving again under the
# reopened name must write the same bytes; a paint undone with Ctrl+Z must not reach the next
# save, and Ctrl+Y must bring it back. SIGTERM and a clean exit close the run.
#
# Map files go to a private XDG_DATA_HOME and HOME set up by WindowSession.sh.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"
MAP_TOOL="$4"

WHITE="255 255 255"
MAP_NAME="my level"
MAP_FILE="$MAP_DIR/$MAP_NAME.sav"

# Centre places tiles for the camera at (0, 0), which MapShownAtOrigin checks before anything
# is painted.

# --- waiting on the game -----------------------------------------------------------------

# A walled map of $1 x $2 tiles seen from the camera at (0, 0): the last column and the last
# row are wall like the first column, and the window is white just past them. A camera left
# anywhere else would fail this, and every click position below would be wrong.
MapShownAtOrigin() {
    local shot="$1" columns="$2" rows="$3"
    local y x wall
    y="$(Centre $((rows / 2)))"
    x="$(Centre $((columns / 2)))"
    wall="$(Pixel "$shot" "$(Centre 0)" "$y")"
    [ "$wall" != "$WHITE" ] &&
        [ "$(Pixel "$shot" "$(Centre $((columns - 1)))" "$y")" = "$wall" ] &&
        [ "$(Pixel "$shot" "$(Centre "$columns")" "$y")" = "$WHITE" ] &&
        [ "$(Pixel "$shot" "$x" "$(Centre $((rows - 1)))")" = "$wall" ] &&
        [ "$(Pixel "$shot" "$x" "$(Centre "$rows")")" = "$WHITE" ]
}
Map12x9Shown() { MapShownAtOrigin "$1" 12 9; }
Map20x15Shown() { MapShownAtOrigin "$1" 20 15; }

# --- input ---------------------------------------------------------------------------------

# Toolbar and dialog controls, in window pixels of the 1024 x 768 window.
NEW_BUTTON="40 12"
OPEN_BUTTON="119 12"
SAVE_BUTTON="198 12"
CONFIGURE_BUTTON="356 12"
WIDTH_BOX="452 359"
HEIGHT_BOX="572 359"
CREATE_BUTTON="452 416"
LIGHT_LEVEL_BOX="574 296"
CONFIRM_CONFIGURE="452 506"
NAME_BOX="512 361"
CONFIRM_SAVE="452 416"
FIRST_FILE_ROW="506 219"
CONFIRM_OPEN="452 546"
DISCARD_UNSAVED="512 416"

# New map of $1 x $2 through the dialog; $3 says how to reach the height box.
NewMap() {
    local width="$1" height="$2" via="$3"
    Click $NEW_BUTTON
    Click $WIDTH_BOX
    TypeText "$width"
    if [ "$via" = tab ]; then
        xdotool key Tab
        # The height's digits must come in a tick after the one that moved the focus.
        TickPassed
    else
        Click $HEIGHT_BOX
    fi
    TypeText "$height"
    Click $CREATE_BUTTON
}

# --- the run -------------------------------------------------------------------------------

StartGame
WaitForGameWindow

WaitForScreen MenuSettled "the main menu after the splash" 90 > /dev/null
Click 512 340
WaitForScreen EditorShown "the editor after the menu's fade" 60 > /dev/null

NewMap 12 9 click
WaitForScreen Map12x9Shown "a 12 x 9 map with its corner at the window's corner" 30 > /dev/null

# selectedTile starts at 1, a wall. A trail: the button stays down across three cells, one
# drag position per tick.
MoveTo "$(Centre 3)" "$(Centre 2)"
xdotool mousedown 1
TickPassed
MoveTo "$(Centre 3)" "$(Centre 3)"
MoveTo "$(Centre 3)" "$(Centre 4)"
xdotool mouseup 1
TickPassed
Wheel 4
ClickTile 1 1    # 2, start
Wheel 4
ClickTile 10 7   # 3, finish
Wheel 4
ClickTile 5 5    # 4, light
Wheel 4
ClickTile 2 6    # 5, red portal
Wheel 4
ClickTile 8 2    # 6, blue portal
ClickTile 3 3 3  # right button: the middle of the trail goes
ClickTile 11 4 3 # and a hole in the outer wall

xdotool keydown ctrl
TickPassed
ClickTile 2 6
WaitForLine "First" 1
ClickTile 8 2
WaitForLine "Second" 1
xdotool keyup ctrl
TickPassed

Click $CONFIGURE_BUTTON
Click $LIGHT_LEVEL_BOX
ChordCtrl a
TypeText 150
Click $CONFIRM_CONFIGURE

Click $SAVE_BUTTON
Click $NAME_BOX
TypeText "$MAP_NAME"
Click $CONFIRM_SAVE
WaitForLine "Saving as $MAP_FILE" 1
WaitForLine "Map Saved!" 1
LogLines | grep -A2 -xF -- "Saving as $MAP_FILE" | grep -qxF "Map Saved!" \
    || Fail "'Map Saved!' does not follow 'Saving as $MAP_FILE'"
[ -f "$MAP_FILE" ] || Fail "logged as saved but $MAP_FILE is not there"
[ "$(ls -A "$MAP_DIR")" = "$MAP_NAME.sav" ] || Fail "unexpected files in the map directory: $(ls -A "$MAP_DIR")"
SAVED_SHOT="$(Screenshot)"
cp "$MAP_FILE" "$WORK/first.sav"

# The game's own loader reads what the editor wrote.
check="$("$MAP_TOOL" check "$MAP_FILE")" || Fail "tessaly-map check failed:
$check"
for expected in \
    "Size: 12 x 9" \
    "Darkness: on" \
    "Default light level: 150" \
    "Light decay rate: 0.08" \
    "Light worth: 10" \
    "Finish tiles: 1" \
    "Red portal at (2, 6) -> (8, 2)" \
    "Light pick-ups: 1"; do
    grep -qxF -- "$expected" <<< "$check" || Fail "tessaly-map check lacks '$expected':
$check"
done
grep -qE '^Start: tile \(1, 1\), pixel \([0-9]+, [0-9]+\)$' <<< "$check" \
    || Fail "the start is not at tile (1, 1):
$check"

# Tile by tile: the trail with its middle erased, the hole in the right wall, one tile of each
# kind, and the red portal carrying the blue one's column and row.
expected_tiles="1 1 1 1 1 1 1 1 1 1 1 1
1 2 0 0 0 0 0 0 0 0 0 1
1 0 0 1 0 0 0 0 6 0 0 1
1 0 0 0 0 0 0 0 0 0 0 1
1 0 0 1 0 0 0 0 0 0 0 0
1 0 0 0 0 4 0 0 0 0 0 1
1 0 5 (8;2) 0 0 0 0 0 0 0 0 1
1 0 0 0 0 0 0 0 0 0 3 1
1 1 1 1 1 1 1 1 1 1 1 1"
actual_tiles="$(tail -n +4 "$MAP_FILE")"
[ "$actual_tiles" = "$expected_tiles" ] || Fail "the saved tiles differ from the painted ones:
$(diff <(echo "$expected_tiles") <(echo "$actual_tiles"))"
[ "$(sed -n 3p "$MAP_FILE")" = "1 150 0.08 10" ] \
    || Fail "light settings line is '$(sed -n 3p "$MAP_FILE")'"

# Another map in the editor, then the saved one back through the open dialog.
NewMap 20 15 tab
OTHER_SHOT="$(WaitForScreen Map20x15Shown "the 20 x 15 map" 30)"
[ "$(Differences "$SAVED_SHOT" "$OTHER_SHOT")" -gt 10000 ] \
    || Fail "the 20 x 15 map looks like the saved one"

# The new map is unsaved work: Open asks first, and Discard lets it go.
Click $OPEN_BUTTON
Click $DISCARD_UNSAVED
Click $FIRST_FILE_ROW
Click $CONFIRM_OPEN
WaitForLine "Loading from $MAP_FILE" 1
WaitForLine "Map Loaded!" 2
LogLines | grep -A3 -xF -- "Loading from $MAP_FILE" | grep -qxF "$MAP_NAME" \
    || Fail "the map name was not logged after 'Loading from'"
LogLines | grep -A3 -xF -- "Loading from $MAP_FILE" | grep -qxF "Map Loaded!" \
    || Fail "'Map Loaded!' does not follow 'Loading from $MAP_FILE'"
REOPENED_SHOT="$(Screenshot)"
differing="$(Differences "$SAVED_SHOT" "$REOPENED_SHOT")"
[ "$differing" -eq 0 ] || Fail "the reopened map looks different: $differing pixels differ"

# The opened file's name is the one Save now writes, without asking; the same bytes come out.
Click $SAVE_BUTTON
WaitForLine "Saving as $MAP_FILE" 2
WaitForLine "Map Saved!" 2
cmp -s "$WORK/first.sav" "$MAP_FILE" || Fail "saving the reopened map changed the file:
$(diff "$WORK/first.sav" "$MAP_FILE")"

# Undo and redo with the real keys: a blue portal painted on the floor of row 4 is undone, so
# Save writes the reopened bytes again; redone, Save writes it back in.
ClickTile 6 4
ChordCtrl z
WaitForLine "Undo: paint, 1 tile" 1
Click $SAVE_BUTTON
WaitForLine "Map Saved!" 3
cmp -s "$WORK/first.sav" "$MAP_FILE" || Fail "the undone paint reached the file:
$(diff "$WORK/first.sav" "$MAP_FILE")"
ChordCtrl y
WaitForLine "Redo: paint, 1 tile" 1
Click $SAVE_BUTTON
WaitForLine "Map Saved!" 4
[ "$(sed -n 8p "$MAP_FILE")" = "1 0 0 1 0 0 6 0 0 0 0 0" ] \
    || Fail "the redone paint is not in row 4: '$(sed -n 8p "$MAP_FILE")'"
[ "$(CountLine "Nothing to undo")$(CountLine "Nothing to redo")" = "00" ] \
    || Fail "an undo or redo found nothing to do"

StopGame
grep -qx 'Destroyed texture: 1' "$WORK/game.out" || Fail "no orderly shutdown"
echo "PASS: painted, linked, configured, saved, checked, reopened, saved again, undone and redone; clean exit"
