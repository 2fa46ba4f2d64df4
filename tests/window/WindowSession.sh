# Shared by the window tests: a private Xvfb server and the real game started from the
# repository root, with everything removed again on exit. Source it, then call StartGame.
set -euo pipefail

GAME="$1"
ROOT="$2"
WORK="$(mktemp -d /tmp/tessaly-window-XXXXXX)"
XVFB_PID=""
GAME_PID=""
BEFORE_LOGS="$WORK/logs-before"
BEFORE_SHOTS="$WORK/shots-before"
# The game's home and data directory: the editor's maps land under it, never in a real user's.
GAME_HOME="$WORK/home"
GAME_DATA="$GAME_HOME/.local/share"
MAP_DIR="$GAME_DATA/Kestrow/Tessaly"

Fail() {
    echo "FAIL: $*" >&2
    if [ -f "$WORK/game.out" ]; then
        echo "---- game output (last 40 lines) ----" >&2
        tail -n 40 "$WORK/game.out" >&2
    fi
    exit 1
}

Cleanup() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill -KILL "$GAME_PID" 2>/dev/null || true
    fi
    if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
        kill -TERM "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    # Only what this run created goes; earlier logs and screenshots stay.
    if [ -f "$BEFORE_LOGS" ]; then
        comm -13 "$BEFORE_LOGS" <(ls "$ROOT/logs" | sort) | while read -r name; do
            rm -f "$ROOT/logs/$name"
        done
    fi
    if [ -f "$BEFORE_SHOTS" ]; then
        comm -13 "$BEFORE_SHOTS" <(ls "$ROOT/screenshots" | sort) | while read -r name; do
            rm -f "$ROOT/screenshots/$name"
        done
    fi
    rm -rf "$WORK"
}
trap Cleanup EXIT

# Waits up to $2 seconds for a line matching the extended regex $1 in the game's output.
WaitForOutput() {
    local pattern="$1" seconds="$2"
    local deadline=$((SECONDS + seconds))
    while ! grep -qE "$pattern" "$WORK/game.out" 2>/dev/null; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            Fail "no line matching '$pattern' within ${seconds}s"
        fi
        if [ -n "$GAME_PID" ] && ! kill -0 "$GAME_PID" 2>/dev/null; then
            Fail "the game ended early while waiting for '$pattern'"
        fi
        sleep 0.1
    done
}

StartXvfb() {
    local fd_file="$WORK/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" 2>"$WORK/xvfb.err" &
    XVFB_PID=$!
    local deadline=$((SECONDS + 20))
    while [ ! -s "$fd_file" ]; do
        [ "$SECONDS" -lt "$deadline" ] || Fail "Xvfb did not start: $(cat "$WORK/xvfb.err")"
        sleep 0.1
    done
    export DISPLAY=":$(head -n 1 "$fd_file")"
}

StartGame() {
    ls "$ROOT/logs" | sort > "$BEFORE_LOGS"
    ls "$ROOT/screenshots" | sort > "$BEFORE_SHOTS"
    StartXvfb
    mkdir -p "$GAME_DATA"
    cd "$ROOT"
    # No sound card on test machines: the dummy driver keeps the mixer running silently.
    HOME="$GAME_HOME" XDG_DATA_HOME="$GAME_DATA" SDL_AUDIODRIVER=dummy "$GAME" > "$WORK/game.out" 2>&1 &
    GAME_PID=$!
}

# The game's window, focused so that xdotool's key presses reach it.
FocusGame() {
    local window
    window="$(xdotool search --sync --limit 1 --name '^Tessaly v0\.0\.3')" || Fail "no game window"
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    echo "$window"
}

# Width and height from a PNG's header.
PngSize() {
    local file="$1"
    local width height
    width=$((16#$(od -An -tx1 -j16 -N4 "$file" | tr -d ' \n')))
    height=$((16#$(od -An -tx1 -j20 -N4 "$file" | tr -d ' \n')))
    echo "${width}x${height}"
}

# Sends SIGTERM, which SDL turns into a quit event, and checks for a clean exit.
StopGame() {
    kill -TERM "$GAME_PID"
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [ "$status" -eq 0 ] || Fail "exit code $status after SIGTERM"
}
