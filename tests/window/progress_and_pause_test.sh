#!/usr/bin/env bash
# A player's progress across runs, and the pause, in the real game, in two parts that run as
# tests of their own ($4, the part: progress or pause).
#
# progress: walks level 1 to the finish, goes back to the menu with the panel's "Main Menu"
# and leaves with "Quit" (exit code 0). The progress file in the data folder records level 1;
# the next run loads level 2 at start-up and shows its main menu.
#
# pause: in level 1 of a new player's game, Escape pauses: the picture stays the same for 60
# ticks; Escape again and the player walks on.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"
PART="$4"

WaitForMenu() {
    WaitForOutput '^FPS [0-9]+' 30
    WINDOW="$(FocusGame)"
    ExpectDrawn "$(WaitForScreen MenuSettled "$1" 90)" "main menu"
}

Progress() {
    StartGame
    WaitForMenu "the main menu after the splash"
    Click 512 250
    WaitTicks 420
    WalkLevelOne
    WaitForOutput "^\[[0-9:]+\] Progress saved: $MAP_DIR/progress.txt\$" 30
    grep -qx '1 1 [0-9.e+]* [0-9]*' "$MAP_DIR/progress.txt" \
        || Fail "level 1 is not recorded as finished: $(cat "$MAP_DIR/progress.txt")"
    [ -z "$(find "$MAP_DIR" -maxdepth 1 -name 'progress.txt*.tmp')" ] ||
        Fail "the safe save left its temporary file"

    # The panel's "Main Menu" sits left of the middle, its right end 100 pixels from it.
    WaitTicks 150
    Click 400 592
    WaitForScreen MenuSettled "the main menu after the level" 60 > /dev/null
    # A person's click, without Click's ticks seen: the menu's buttons answer the press, so the
    # game is already ending while the button is held.
    MoveTo 512 610
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1 2>/dev/null || true
    local deadline=$((SECONDS + 30))
    while kill -0 "$GAME_PID" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || Fail "Quit did not end the game"
        sleep 0.1
    done
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [ "$status" -eq 0 ] || Fail "exit code $status after Quit"
    grep -qx 'Destroyed texture: 1' "$WORK/game.out" || Fail "no orderly shutdown after Quit"

    StartGame
    WaitForOutput '^\[[0-9:]+\] Loading level: resources/maps/world2\.sav$' 30
    grep -q 'Loading level: resources/maps/world1.sav' "$WORK/game.out" \
        && Fail "the second run loaded level 1"
    WaitForMenu "the main menu of the second run"
    StopGame
}

Pause() {
    StartGame
    WaitForMenu "the main menu after the splash"
    Click 512 250
    # The screen fade covers and uncovers in 366 ticks; the pause holds the level, not that
    # fade.
    WaitTicks 420
    local playing paused still changed walked
    playing="$(Screenshot)"

    xdotool key Escape
    # A screenshot shows the frame presented before its tick: let the pause be drawn first.
    WaitTicks 5
    paused="$(Screenshot)"
    [ "$(Differences "$playing" "$paused")" -gt 1000 ] || Fail "Escape showed no pause panel"
    WaitTicks 60
    still="$(Screenshot)"
    changed="$(Differences "$paused" "$still")"
    [ "$changed" -eq 0 ] || Fail "$changed pixels changed in 60 ticks of pause"

    xdotool key Escape
    Hold Right 60
    walked="$(Screenshot)"
    [ "$(Differences "$still" "$walked")" -gt 1000 ] || Fail "the game did not go on after Escape"
    StopGame
}

case "$PART" in
    progress)
        Progress
        echo "PASS: progress kept across a Quit, level 2 loaded at start-up"
        ;;
    pause)
        Pause
        echo "PASS: the pause holds the picture, and Escape goes on"
        ;;
    *) Fail "no part '$PART': progress or pause" ;;
esac
