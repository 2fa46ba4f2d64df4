#!/usr/bin/env bash
# Work in the editor that a quit would lose: a tile painted in the real editor, then SIGTERM,
# as at logout. The game must end cleanly without asking anything and leave the painted tile
# in the recovery map of the map folder. The next start offers it back when the editor opens,
# and "Restore" shows the tile again; the file stays until the restored map is saved.
#
# Everything lands in the private HOME, XDG_DATA_HOME and XDG_CONFIG_HOME of WindowSession.sh.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"

WHITE="255 255 255"
# A cell inside the fresh 32 x 32 walled map the editor starts with, empty floor there.
COLUMN=5
ROW=6

# The recovery offer's panel, in the middle of the 1024 x 768 window.
OfferShown() {
    EditorShown "$1" && [ "$(Pixel "$1" 372 310)" = "238 238 242" ]
}

OpenEditor() {
    WaitForGameWindow
    WaitForScreen MenuSettled "the main menu" 90 > /dev/null
    Click 512 340
    # Off the map's cells, so that no hover or stray press lands on one.
    MoveTo 1000 740
}

StartGame
OpenEditor
SHOT="$(WaitForScreen EditorShown "the editor" 60)"
[ "$(Pixel "$SHOT" "$(Centre $COLUMN)" "$(Centre $ROW)")" = "$WHITE" ] \
    || Fail "the cell to paint is not empty floor"
Click "$(Centre $COLUMN)" "$(Centre $ROW)"
MoveTo 1000 740
SHOT="$(Screenshot)"
SHOT="$(Screenshot)"
[ "$(Pixel "$SHOT" "$(Centre $COLUMN)" "$(Centre $ROW)")" != "$WHITE" ] \
    || Fail "the click painted nothing"

StopGame
ExpectRecoveryMapWithBlock "the quit" "$COLUMN" "$ROW"
ls -a "$MAP_DIR" | grep -q '\.tmp$' && Fail "a temporary file was left in $MAP_DIR"

StartGame
OpenEditor
WaitForScreen OfferShown "the offer to restore the unsaved work" 60 > /dev/null
Click 452 416
MoveTo 1000 740
WaitForOutput 'Restored the unsaved work from ' 20
SHOT="$(Screenshot)"
SHOT="$(Screenshot)"
[ "$(Pixel "$SHOT" "$(Centre $COLUMN)" "$(Centre $ROW)")" != "$WHITE" ] \
    || Fail "the restored map does not show the painted tile"
# Kept until the restored work is safe: a crash now would otherwise lose it.
[ -f "$RECOVERY_FILE" ] || Fail "Restore removed the recovery map before the work was saved"
Click 198 12
Click 512 361
TypeText rescued
Click 452 416
WaitForLine "Saving as $MAP_DIR/rescued.sav" 1
WaitForLine "Removed the recovery map $RECOVERY_FILE" 1
[ ! -e "$RECOVERY_FILE" ] || Fail "the recovery map is still there after the save"

StopGame
echo "PASS: SIGTERM kept the painted tile in the recovery map, Restore brought it back, and the save let it go"
