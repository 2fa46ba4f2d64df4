#!/usr/bin/env bash
# Plays the real game the way a person does: waits out the splash, clicks "Play", walks level 1
# to the finish by holding arrow keys (each held longer than needed: every run of the route
# ends against a wall), clicks "Next Level" and finds level 2 loaded. F2 screenshots along the
# way show a drawn menu and play screen. Then SIGTERM and a clean exit.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"
# Waits until the game has run at least $1 ticks from now. Game time, not wall time: a busy
# machine runs fewer ticks a second, and a key held for a fixed number of seconds would then
# stop short of the wall it is meant to reach. Each "FPS" line counts the ticks of the second
# before it; the first one after now also counts ticks from before, so it is left out.
WaitTicks() {
    local ticks="$1"
    local seen counted
    seen="$(grep -ac '^FPS [0-9]' "$WORK/game.out" || true)"
    local deadline=$((SECONDS + 120))
    while :; do
        counted="$(grep -a '^FPS [0-9]' "$WORK/game.out" | tail -n +$((seen + 2)) |
            awk '{ sum += $2 } END { print sum + 0 }')"
        [ "$counted" -ge "$ticks" ] && return
        [ "$SECONDS" -lt "$deadline" ] || Fail "only $counted of $ticks ticks ran"
        kill -0 "$GAME_PID" 2>/dev/null || Fail "the game ended early while waiting for ticks"
        sleep 0.1
    done
}

# Holds a key for $2 ticks; the next key goes down once the game has seen this one let go.
Hold() {
    local key="$1" ticks="$2"
    xdotool keydown "$key"
    WaitTicks "$ticks"
    xdotool keyup "$key"
    TickPassed
}

StartGame
WaitForOutput '^Using 2D$' 30
WaitForOutput '^FPS [0-9]+' 30
WINDOW="$(FocusGame)"
# The menu ignores clicks until it has come out from under the splash's fade.
ExpectDrawn "$(WaitForScreen MenuSettled "the main menu after the splash" 90)" "main menu"

Click 512 250
# The window covers in about three seconds; then the level is under the uncovering fade.
WaitTicks 270
ExpectDrawn "$(Screenshot)" "play screen"

Hold Right 270
Hold Down 120
Hold Left 270
Hold Down 120
Hold Right 270
Hold Down 90
Hold Left 270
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
