#!/usr/bin/env bash
# Unsaved work in the real editor meets New: a tile painted on the untitled map, then New. The
# editor must ask "Save the changes to this map?" first; Cancel keeps the painted tile and
# opens nothing. New again and Save asks for a name, saves the map under it, and only then
# goes on to the new-map dialog: the saved file must hold the painted tile.
#
# Everything lands in the private HOME, XDG_DATA_HOME and XDG_CONFIG_HOME of WindowSession.sh.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"

WHITE="255 255 255"
BLACK="0 0 0"
PANEL="238 238 242"
SAVED_FILE="$MAP_DIR/kept.sav"
# A cell inside the fresh 32 x 32 walled map the editor starts with, empty floor there.
COLUMN=5
ROW=6

# Window pixels of the 1024 x 768 window.
NEW_BUTTON="40 12"
QUESTION_SAVE="417 416"
QUESTION_CANCEL="607 416"
NAME_BOX="512 361"
CONFIRM_SAVE="452 416"

# A dialog's panel over the middle of the window.
PanelShown() {
    EditorShown "$1" && [ "$(Pixel "$1" 372 310)" = "$PANEL" ]
}

# The question's three buttons: only it has one reaching x = 640 (the top edge of Cancel).
QuestionShown() {
    PanelShown "$1" && [ "$(Pixel "$1" 640 404)" = "$BLACK" ]
}

# The floor under the panel again, and nothing else opened in its place.
NothingOpen() {
    EditorShown "$1" && [ "$(Pixel "$1" 372 310)" = "$WHITE" ]
}

# One white name box across the middle.
SaveDialogShown() {
    PanelShown "$1" && [ "$(Pixel "$1" 510 360)" = "$WHITE" ] &&
        [ "$(Pixel "$1" 640 404)" = "$PANEL" ]
}

# Two white boxes, width and height, with the panel between them.
NewDialogShown() {
    PanelShown "$1" && [ "$(Pixel "$1" 450 360)" = "$WHITE" ] &&
        [ "$(Pixel "$1" 510 360)" = "$PANEL" ]
}

PaintedTileShown() {
    [ "$(Pixel "$1" "$(Centre $COLUMN)" "$(Centre $ROW)")" != "$WHITE" ]
}

StartGame
WaitForGameWindow
WaitForScreen MenuSettled "the main menu" 90 > /dev/null
Click 512 340
MoveTo 1000 740
SHOT="$(WaitForScreen EditorShown "the editor" 60)"
[ "$(Pixel "$SHOT" "$(Centre $COLUMN)" "$(Centre $ROW)")" = "$WHITE" ] \
    || Fail "the cell to paint is not empty floor"
ClickTile $COLUMN $ROW
MoveTo 1000 740
WaitForScreen PaintedTileShown "the painted tile" 30 > /dev/null

# New, then Cancel: everything as it was.
Click $NEW_BUTTON
# Off the toolbar, which shows a button under the pointer in another colour.
MoveTo 1000 740
WaitForScreen QuestionShown "the question about the unsaved edits" 30 > /dev/null
Click $QUESTION_CANCEL
MoveTo 1000 740
SHOT="$(WaitForScreen NothingOpen "the editor without a dialog after Cancel" 30)"
PaintedTileShown "$SHOT" || Fail "Cancel lost the painted tile"
[ ! -e "$SAVED_FILE" ] || Fail "Cancel saved a map"

# New, then Save: a name first, the map saved, and then the new-map dialog.
Click $NEW_BUTTON
MoveTo 1000 740
WaitForScreen QuestionShown "the question about the unsaved edits, again" 30 > /dev/null
Click $QUESTION_SAVE
MoveTo 1000 740
WaitForScreen SaveDialogShown "the save dialog asking for a name" 30 > /dev/null
Click $NAME_BOX
TypeText kept
Click $CONFIRM_SAVE
WaitForLine "Saving as $SAVED_FILE" 1
WaitForLine "Map Saved!" 1
MoveTo 1000 740
WaitForScreen NewDialogShown "the new-map dialog after the save" 30 > /dev/null
[ -f "$SAVED_FILE" ] || Fail "logged as saved but $SAVED_FILE is not there"
# Row r of the map is line 4 + r of the file, one tile code per column.
PAINTED="$(sed -n "$((4 + ROW))p" "$SAVED_FILE" | awk -v c=$((COLUMN + 1)) '{ print $c }')"
[ "$PAINTED" = 1 ] || Fail "the saved map holds '$PAINTED' at the painted cell, not a block"

StopGame
echo "PASS: New asked about the painted tile, Cancel kept it, and Save wrote it before New went on"
