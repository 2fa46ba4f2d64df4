#!/usr/bin/env bash
# Plays the real game the way a person does: waits out the splash, clicks "Play", walks level 1
# to the finish by holding arrow keys (each held longer than needed: every run of the route
# ends against a wall), clicks "Next Level" and finds level 2 loaded. F2 screenshots along the
# way show a drawn menu and play screen. The pass, kept as the level's best run, replays with
# tessaly-map (the fourth argument) to the ticks and light the progress file holds. Then
# SIGTERM and a clean exit.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"
MAP_TOOL="$4"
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

# The run recorded from the real keys, replayed without a window, passes as the game saw it.
WaitForOutput '^\[[0-9:]+\] Best run saved: .*/runs/world1\.run$' 30
RUN_FILE="$MAP_DIR/runs/world1.run"
replay="$("$MAP_TOOL" replay "$SOURCE_ROOT/resources/maps/world1.sav" "$RUN_FILE")" ||
    Fail "tessaly-map replay did not pass the kept run:
$replay
$(cat "$RUN_FILE")"
read -r ticks light < <(awk '$1 == 1 && $2 == 1 { printf "%d %.2f\n", $4, $3 }' \
    "$MAP_DIR/progress.txt")
expected="Passed in $ticks ticks with $light light left."
grep -qxF -- "$expected" <<< "$replay" || Fail "the replay does not agree with progress.txt:
expected: $expected
$replay"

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
echo "PASS: menu, level 1 walked to the finish, its run replayed ($ticks ticks), level 2 loaded, clean exit"
