#!/usr/bin/env bash
# Plays the real game the way a person does: waits out the splash, clicks "Play", walks level 1
# to the finish by holding arrow keys (each held longer than needed: every run of the route
# ends against a wall), clicks "Next Level" and finds level 2 loaded. F2 screenshots along the
# way show a drawn menu and play screen. Then SIGTERM and a clean exit.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"
PROBE="$3"

Screenshot() {
    local before
    before="$(grep -c 'Created Screenshot' "$WORK/game.out" || true)"
    xdotool key F2
    local deadline=$((SECONDS + 10))
    while [ "$(grep -c 'Created Screenshot' "$WORK/game.out" || true)" -le "$before" ]; do
        [ "$SECONDS" -lt "$deadline" ] || Fail "F2 made no screenshot"
        sleep 0.1
    done
    grep -oE 'screenshots/screenshot-[0-9-]+\.png' "$WORK/game.out" | tail -n 1
}

# A drawn screen has many colours; a blank or single-colour one has a handful.
ExpectDrawn() {
    local shot="$1" what="$2"
    local probe colours
    probe="$("$PROBE" "$ROOT/$shot")" || Fail "cannot read $shot"
    colours="${probe#* }"
    [ "${probe%% *}" = "1024x768" ] || Fail "$what screenshot is ${probe%% *}"
    [ "$colours" -ge 200 ] || Fail "$what looks blank: $colours colours in $shot"
}

Hold() {
    local key="$1" seconds="$2"
    xdotool keydown "$key"
    sleep "$seconds"
    xdotool keyup "$key"
    sleep 0.2
}

# Presses the left button long enough for a tick to see it held over the button.
ClickAt() {
    xdotool mousemove --window "$WINDOW" "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.4
    xdotool mouseup 1
}

StartGame
WaitForOutput '^Using 2D$' 30
WaitForOutput '^FPS [0-9]+' 30
WINDOW="$(FocusGame)"
# The splash takes about three seconds to cover and the menu three more to come out; the
# menu ignores clicks until then. Generous, for a busy machine.
sleep 10
ExpectDrawn "$(Screenshot)" "main menu"

ClickAt 512 250
# The window covers in about three seconds; then the level is under the uncovering fade.
sleep 4.5
ExpectDrawn "$(Screenshot)" "play screen"

Hold Right 4.5
Hold Down 2
Hold Left 4.5
Hold Down 2
Hold Right 4.5
Hold Down 1.5
Hold Left 4.5
# "Level passed!" appears once the play screen's fade has blackened the view.
sleep 2.5
ExpectDrawn "$(Screenshot)" "level passed panel"

ClickAt 700 592
WaitForOutput '^\[[0-9:]+\] Loading level: resources/maps/world2\.sav$' 10
sleep 0.5
grep -A2 'Loading level: resources/maps/world2.sav' "$WORK/game.out" | grep -q 'Map Loaded!' \
    || Fail "level 2 did not load"

StopGame
grep -qx 'Destroyed texture: 1' "$WORK/game.out" || Fail "no orderly shutdown"
echo "PASS: menu, level 1 walked to the finish, level 2 loaded, clean exit"
