#!/usr/bin/env bash
# The game's window is made once: creating its renderer must not have the X window destroyed and
# made again, since a tool or window manager that found the first one would lose it. xev watches
# every window made and destroyed on the screen from before the game starts: one 1024 x 768
# window is made, the one the game ticks in, and no window of the game's is destroyed.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"

EVENTS="$WORK/xev.out"
mkdir -p "$GAME_DATA"
StartXvfb
XEV_PID=""
trap 'kill -TERM "$XEV_PID" 2>/dev/null || true; Cleanup' EXIT
# xev listens once it reports a change of the root window's properties made after it started.
# Like the window manager, it has been seen to fail its first connection to a display just
# announced while other X servers ran beside this one: a new xev tries again.
deadline=$((SECONDS + 20))
until grep -aq '^PropertyNotify' "$EVENTS" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || Fail "xev did not start: $(cat "$EVENTS")"
    if [ -z "$XEV_PID" ] || ! kill -0 "$XEV_PID" 2>/dev/null; then
        xev -root -event substructure -event property > "$EVENTS" 2>&1 &
        XEV_PID=$!
    fi
    xprop -root -f TESSALY_TEST 8s -set TESSALY_TEST ready 2>/dev/null || true
    sleep 0.1
done

StartGame
WaitForGameWindow
WaitTicks 60
# What happened while the game ran; its shutdown destroys the window, as it should.
cp "$EVENTS" "$WORK/running.out"
StopGame

# xev names a window in hex; xdotool in decimal.
GAME_WINDOW="$(printf '0x%x' "$WINDOW")"
MADE="$(grep -aA2 '^CreateNotify' "$WORK/running.out" | grep -aE 'width 1024, height 768' || true)"
[ "$(echo "$MADE" | grep -c 'window 0x' || true)" -eq 1 ] \
    || Fail "not one 1024 x 768 window made: $MADE"
echo "$MADE" | grep -q "window $GAME_WINDOW," || Fail "the window made is not $GAME_WINDOW: $MADE"
if grep -aA2 '^DestroyNotify' "$WORK/running.out" | grep -aq "window $GAME_WINDOW"; then
    Fail "the game's window $GAME_WINDOW was destroyed while the game ran"
fi
echo "PASS: the game made one window and kept it"
