#!/usr/bin/env bash
# A tile painted in the real editor, then SIGHUP, as when the terminal that started the game is
# closed: it must end the game as SIGTERM does, with exit code 0 and the painted tile kept in the
# recovery map, not kill it with nothing written. (SIGQUIT is checked in-process: a game started
# in the background by a script, as here, has it ignored from the start.)
#
# Everything lands in the private HOME, XDG_DATA_HOME and XDG_CONFIG_HOME of WindowSession.sh.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"

WHITE="255 255 255"
# A cell inside the fresh 32 x 32 walled map the editor starts with, empty floor there.
COLUMN=7
ROW=4

PaintInTheEditor() {
    WaitForGameWindow
    WaitForScreen MenuSettled "the main menu" 90 > /dev/null
    Click 512 340
    # Off the map's cells, so that no hover or stray press lands on one.
    MoveTo 1000 740
    local shot
    shot="$(WaitForScreen EditorShown "the editor" 60)"
    [ "$(Pixel "$shot" "$(Centre $COLUMN)" "$(Centre $ROW)")" = "$WHITE" ] \
        || Fail "the cell to paint is not empty floor"
    ClickTile $COLUMN $ROW
    MoveTo 1000 740
    shot="$(Screenshot)"
    [ "$(Pixel "$shot" "$(Centre $COLUMN)" "$(Centre $ROW)")" != "$WHITE" ] \
        || Fail "the click painted nothing"
}

StartGame
PaintInTheEditor
kill -HUP "$GAME_PID"
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
[ "$status" -eq 0 ] || Fail "exit code $status after SIGHUP"
ExpectRecoveryMapWithBlock SIGHUP "$COLUMN" "$ROW"
echo "PASS: SIGHUP kept the painted tile in the recovery map and exited 0"
