#!/usr/bin/env bash
# Plays the real game the way a person does: waits out the splash, clicks "Play", walks level 1
# to the finish by holding arrow keys (each held longer than needed: every run of the route
# ends against a wall), clicks "Next Level" and finds level 2 loaded. F2 screenshots along the
# way show a drawn menu and play screen. Then SIGTERM and a clean exit.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"
StartGame
WaitForGameWindow
# The menu ignores clicks until it has come out from under the splash's fade.
ExpectDrawn "$(WaitForScreen MenuSettled "the main menu after the splash" 90)" "main menu"

Click 512 250
# The window covers in about three seconds; then the level is under the uncovering fade.
WaitTicks 270
ExpectDrawn "$(Screenshot)" "play screen"

WalkLevelOne
# "Level passed!" appears once the play screen's fade has blackened the view.
WaitTicks 150
ExpectDrawn "$(Screenshot)" "level passed panel"

Click 700 592
WaitForOutput '^\[[0-9:]+\] Loading level: resources/maps/world2\.sav$' 30
# Level 1 logged its own "Map Loaded!": only one within the two lines after level 2's
# "Loading level" counts.
Level2Loaded() {
    grep -a -A2 'Loading level: resources/maps/world2.sav' "$WORK/game.out" | grep -q 'Map Loaded!'
}
deadline=$((SECONDS + 30))
until Level2Loaded; do
    [ "$SECONDS" -lt "$deadline" ] || Fail "level 2 did not load"
    kill -0 "$GAME_PID" 2>/dev/null || Fail "the game ended early while level 2 loaded"
    sleep 0.1
done

StopGame
grep -qx 'Destroyed texture: 1' "$WORK/game.out" || Fail "no orderly shutdown"
echo "PASS: menu, level 1 walked to the finish, level 2 loaded, clean exit"
