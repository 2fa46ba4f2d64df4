# Shared by the window tests: a private Xvfb server and the real game started in a folder of
# its own, with everything removed again on exit, and the ways a person looks at the window and
# clicks in it. Source it with the game, the repository root and, for screenshot checks,
# png-probe; then call StartGame.
set -euo pipefail

GAME="$1"
SOURCE_ROOT="$2"
PROBE="${3:-}"
WORK="$(mktemp -d /tmp/tessaly-window-XXXXXX)"
# The folder the game runs in, as the installed launcher lays out the player's: logs/ and
# screenshots/ of its own, and the checkout's resources/ linked in. Runs beside this one, from
# the same checkout or not, then never see each other's logs and screenshots.
ROOT="$WORK/root"
mkdir -p "$ROOT/logs" "$ROOT/screenshots"
ln -s "$SOURCE_ROOT/resources" "$ROOT/resources"
XVFB_PID=""
WM_PID=""
GAME_PID=""
# Set to 1 before the first StartGame where the game needs a window manager: without one,
# nothing carries out a fullscreen request, and SDL then draws for a size the window never has.
WITH_WINDOW_MANAGER=0
# The game's home, data and config directories: the editor's maps and the settings land under
# it, never in a real user's.
GAME_HOME="$WORK/home"
GAME_DATA="$GAME_HOME/.local/share"
GAME_CONFIG="$GAME_HOME/.config"
MAP_DIR="$GAME_DATA/Kestrow/Tessaly"
SETTINGS_FILE="$GAME_CONFIG/Kestrow/Tessaly/settings.ini"
# The game's audio driver. A test that listens sets disk, and GAME_AUDIO_FILE to the file the
# driver writes every mixed sample to.
GAME_AUDIO_DRIVER=dummy
GAME_AUDIO_FILE=""

Fail() {
    echo "FAIL: $*" >&2
    if [ -f "$WORK/game.out" ]; then
        echo "---- game output (last 40 lines) ----" >&2
        tail -n 40 "$WORK/game.out" >&2
        # A sanitizer report is longer than that tail and starts with its cause: show it whole.
        if grep -qaE '^==[0-9]+==ERROR: |runtime error: ' "$WORK/game.out"; then
            echo "---- sanitizer report ----" >&2
            sed -nE '/^==[0-9]+==ERROR: |runtime error: /,$p' "$WORK/game.out" >&2
        fi
    fi
    exit 1
}

Cleanup() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill -KILL "$GAME_PID" 2>/dev/null || true
    fi
    if [ -n "$WM_PID" ] && kill -0 "$WM_PID" 2>/dev/null; then
        kill -TERM "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true
    fi
    if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
        kill -TERM "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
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

# Openbox, with its settings and cache in the private home. It is ready once it answers for
# the desktops it manages. It has been seen to fail its first connection to a display just
# announced while other X servers ran beside this one; another try finds the server.
StartWindowManager() {
    local try
    for try in 1 2 3; do
        HOME="$GAME_HOME" XDG_CONFIG_HOME="$GAME_HOME/.config" XDG_CACHE_HOME="$GAME_HOME/.cache" \
            openbox --sm-disable > "$WORK/wm.out" 2>&1 &
        WM_PID=$!
        local deadline=$((SECONDS + 30))
        while kill -0 "$WM_PID" 2>/dev/null; do
            if xdotool get_num_desktops > /dev/null 2>&1; then
                return
            fi
            [ "$SECONDS" -lt "$deadline" ] || Fail "the window manager did not start: $(cat "$WORK/wm.out")"
            sleep 0.1
        done
        wait "$WM_PID" 2>/dev/null || true
        WM_PID=""
        sleep 1
    done
    Fail "the window manager ended: $(cat "$WORK/wm.out")"
}

# The first call also starts the X server; a later one, after StopGame, starts the game afresh
# on the same server.
StartGame() {
    [ -z "$GAME_PID" ] || Fail "StartGame while the game still runs"
    if [ -z "$XVFB_PID" ]; then
        mkdir -p "$GAME_DATA"
        StartXvfb
        if [ "$WITH_WINDOW_MANAGER" = 1 ]; then
            StartWindowManager
        fi
    fi
    cd "$ROOT"
    # No sound card on test machines: the dummy driver keeps the mixer running silently. A new
    # game.out each time, so that no line of an earlier run answers a wait or a screenshot.
    HOME="$GAME_HOME" XDG_DATA_HOME="$GAME_DATA" XDG_CONFIG_HOME="$GAME_CONFIG" \
        SDL_AUDIODRIVER="$GAME_AUDIO_DRIVER" SDL_DISKAUDIOFILE="$GAME_AUDIO_FILE" \
        "$GAME" > "$WORK/game.out" 2>&1 &
    GAME_PID=$!
}

# Waits for the game's window to be drawn and ticking, then focuses it and keeps its id in
# WINDOW.
WaitForGameWindow() {
    WaitForOutput '^Using 2D$' 30
    WaitForOutput '^FPS [0-9]+' 30
    WINDOW="$(FocusGame)"
}

# The start of the game's window title, "Tessaly v" and the version the game itself names, as
# an extended regex: the title follows the version, so the harness asks the built game.
TitlePattern() {
    local answer
    answer="$(HOME="$GAME_HOME" XDG_DATA_HOME="$GAME_DATA" XDG_CONFIG_HOME="$GAME_CONFIG" \
        "$GAME" --version)" || Fail "$GAME --version failed: $answer"
    [[ "$answer" =~ ^Tessaly\ ([0-9]+\.[0-9]+\.[0-9]+)$ ]] || Fail "$GAME --version said '$answer'"
    echo "^Tessaly v${BASH_REMATCH[1]//./\\.}"
}

# The game's window, focused so that xdotool's key presses reach it.
FocusGame() {
    local window pattern
    pattern="$(TitlePattern)" || exit 1
    window="$(xdotool search --sync --limit 1 --name "$pattern")" || Fail "no game window"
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

# --- reading the log -----------------------------------------------------------------------

# A log line without its time stamp, compared whole.
LogLines() {
    sed -E 's/^\[[0-9:]+\] //' "$WORK/game.out"
}

CountLine() {
    LogLines | grep -cxF -- "$1" || true
}

# Waits until the exact log line $1 has appeared at least $2 times.
WaitForLine() {
    local line="$1" times="$2" seconds="${3:-30}"
    local deadline=$((SECONDS + seconds))
    while [ "$(CountLine "$line")" -lt "$times" ]; do
        [ "$SECONDS" -lt "$deadline" ] || Fail "no line '$line' (${times}x) within ${seconds}s"
        kill -0 "$GAME_PID" 2>/dev/null || Fail "the game ended early while waiting for '$line'"
        sleep 0.1
    done
}

# --- the window's place and size -----------------------------------------------------------

# "<width>x<height>+<x>+<y>" of the game's window. Under a window manager the position is only
# good for telling a decorated window from one at the screen's corner.
Geometry() {
    local X="" Y="" WIDTH="" HEIGHT=""
    eval "$(xdotool getwindowgeometry --shell "$WINDOW" | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9-]+$')"
    echo "${WIDTH}x${HEIGHT}+${X}+${Y}"
}

# Waits until the geometry matches the extended regex $1; prints it.
WaitForGeometry() {
    local pattern="$1" what="$2"
    local deadline=$((SECONDS + 30))
    local geometry
    geometry="$(Geometry)"
    until [[ "$geometry" =~ ^$pattern$ ]]; do
        [ "$SECONDS" -lt "$deadline" ] || Fail "$what: the window is $geometry"
        sleep 0.2
        geometry="$(Geometry)"
    done
    echo "$geometry"
}

# --- looking at the window -----------------------------------------------------------------

# Presses F2 and prints the path of the new screenshot, moved into this run's own directory.
# The game takes it in a tick that polled every event sent before, so it also serves as a
# barrier: input sent afterwards lands in a later tick.
Screenshot() {
    local before
    before="$(grep -ac 'Created Screenshot' "$WORK/game.out" || true)"
    xdotool key F2
    local deadline=$((SECONDS + 30))
    while [ "$(grep -ac 'Created Screenshot' "$WORK/game.out" || true)" -le "$before" ]; do
        [ "$SECONDS" -lt "$deadline" ] || Fail "F2 made no screenshot"
        kill -0 "$GAME_PID" 2>/dev/null || Fail "the game ended early while waiting for a screenshot"
        sleep 0.05
    done
    local name kept
    name="$(grep -aoE 'screenshots/screenshot-[0-9-]+\.png' "$WORK/game.out" | tail -n 1)"
    kept="$(mktemp --suffix=.png "$WORK/shot-XXXXXX")"
    mv "$ROOT/$name" "$kept" || Fail "$name was gone before it could be kept"
    echo "$kept"
}

# "<r> <g> <b>" of each pixel whose X and Y follow the file, a line each.
Pixel() {
    local shot="$1"
    shift
    "$PROBE" "$shot" "$@" || Fail "cannot read pixels ($*) of $shot"
}

# How many pixels differ between two screenshots, in the region X Y W H given after them or
# over the whole of the first.
Differences() {
    local first="$1" second="$2"
    shift 2
    local region=("$@")
    if [ "${#region[@]}" -eq 0 ]; then
        local size
        size="$(PngSize "$first")"
        region=(0 0 "${size%x*}" "${size#*x}")
    fi
    "$PROBE" --diff "$first" "$second" "${region[@]}" || Fail "cannot compare $first and $second"
}

# How many colours a screenshot has; a blank or single-colour screen has a handful.
Colours() {
    local probe
    probe="$("$PROBE" "$1")" || Fail "cannot read $1"
    echo "${probe#* }"
}

# A drawn screen of the expected size ($3, the 1024 x 768 window by default).
ExpectDrawn() {
    local shot="$1" what="$2" size="${3:-1024x768}"
    local actual colours
    actual="$(PngSize "$shot")"
    [ "$actual" = "$size" ] || Fail "$what screenshot is $actual, not $size"
    colours="$(Colours "$shot")"
    [ "$colours" -ge 200 ] || Fail "$what looks blank: $colours colours in $shot"
}

# Takes screenshots until the function $1 accepts one (it gets the file); prints that file. It
# gives up once $3 seconds have passed and it has looked at least SCREEN_LOOKS times: on a
# machine so loaded that the game runs a few ticks a second, one screenshot can take seconds.
SCREEN_LOOKS=20
WaitForScreen() {
    local check="$1" what="$2" seconds="${3:-60}"
    local deadline=$((SECONDS + seconds))
    local shot looks=0
    PREVIOUS_SHOT=""
    while :; do
        shot="$(Screenshot)"
        looks=$((looks + 1))
        if "$check" "$shot"; then
            echo "$shot"
            return
        fi
        [ "$SECONDS" -lt "$deadline" ] || [ "$looks" -lt "$SCREEN_LOOKS" ] ||
            Fail "$what: not seen within ${seconds}s and $looks screenshots (last: $shot)"
        sleep 0.5
    done
}

# For WaitForScreen: the menu takes clicks once its fade has ended, when the screen is drawn
# and no longer changes between two screenshots. The same frame is saved as the same bytes, so
# comparing the files spares decoding them while the fade still runs.
PREVIOUS_SHOT=""
MenuSettled() {
    local shot="$1" previous="$PREVIOUS_SHOT"
    PREVIOUS_SHOT="$shot"
    [ -n "$previous" ] && cmp -s "$previous" "$shot" && [ "$(Colours "$shot")" -ge 200 ]
}

# --- the editor ----------------------------------------------------------------------------

TILE=48

# Window pixel of a tile's centre, column or row alike, while the camera is at (0, 0).
Centre() { echo $(( $1 * TILE + TILE / 2 )); }

# Clicks the centre of the tile at column $1, row $2, with the button $3 (the left by default).
ClickTile() {
    Click "$(Centre "$1")" "$(Centre "$2")" "${3:-1}"
}

# One wheel step, 4 up or 5 down, in a tick of its own: two in one tick would count as one.
Wheel() {
    xdotool click "$1"
    TickPassed
}

# Checks that the game logged keeping its unsaved map ($1 says after what), that the map is on
# disk under the name the game gives its own, and that it holds a block at column $2, row $3.
# Sets RECOVERY_FILE to it.
ExpectRecoveryMapWithBlock() {
    local after="$1" column="$2" row="$3"
    grep -aq 'Keeping the unsaved map in .*/\.recovery-[0-9]*-[0-9a-f]*\.sav$' "$WORK/game.out" \
        || Fail "$after did not keep the unsaved map"
    RECOVERY_FILE="$(find "$MAP_DIR" -maxdepth 1 -name '.recovery-*.sav' | head -n 1)"
    [ -n "$RECOVERY_FILE" ] && [ -f "$RECOVERY_FILE" ] || Fail "no recovery map in $MAP_DIR after $after"
    # Row r of the map is line 4 + r of the file, one tile code per column.
    local painted
    painted="$(sed -n "$((4 + row))p" "$RECOVERY_FILE" | awk -v c=$((column + 1)) '{ print $c }')"
    [ "$painted" = 1 ] || Fail "the recovery map holds '$painted' at the painted cell, not a block"
}

# The editor's toolbar in its own colour: the fade over it has gone.
EditorShown() {
    [ "$(Pixel "$1" 5 5)" = "238 238 242" ]
}

# --- input as a person gives it ------------------------------------------------------------

# Every input below ends once the game has polled it: the screenshot that F2 asks for is taken
# in a tick that polled every event sent before it (see Screenshot). No fixed sleep could
# promise that on a loaded machine, and a fast one would not need it.

# Waits until the game has polled every input sent so far; input sent afterwards lands in a
# later tick.
TickPassed() {
    local shot
    shot="$(Screenshot)"
    rm -f "$shot"
}

# Positions are in the pixels of the game's window, $WINDOW (from FocusGame).
MoveTo() {
    xdotool mousemove --window "$WINDOW" "$1" "$2"
    TickPassed
}

# Press, hold about a tenth of a second, release; the left button unless $3 names another. The
# game sees the button down at the end of one tick and up in a later one: a click, not a tap.
Click() {
    local button="${3:-1}"
    MoveTo "$1" "$2"
    xdotool mousedown "$button"
    sleep 0.1
    TickPassed
    xdotool mouseup "$button"
    TickPassed
}

# A key as a person presses it: down, about a tenth of a second, up. The game sees it down at
# the end of one tick and up in a later one.
PressKey() {
    xdotool keydown "$1"
    sleep 0.1
    TickPassed
    xdotool keyup "$1"
    TickPassed
}

# Ctrl and the key $1 held together, then let go. The text box's Ctrl shortcuts act on keys
# held at a tick's end, so the key is seen down in a tick before it goes up. V is the exception:
# it pastes at its own key-down and again at every event polled while it is held, the
# screenshot key's as well, so it is only held for a person's moment.
ChordCtrl() {
    xdotool keydown ctrl
    xdotool keydown "$1"
    sleep 0.1
    if [ "$1" != v ]; then
        TickPassed
    fi
    xdotool keyup "$1"
    xdotool keyup ctrl
    TickPassed
}

# Types $1 at a person's pace; a tick takes all the letters that came since the one before.
TypeText() {
    xdotool type --delay 100 "$1"
    TickPassed
}

# --- game time -----------------------------------------------------------------------------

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

# Walks level 1 from its start to the finish: each run held longer than needed, so every run
# ends against a wall whatever the tick rate.
WalkLevelOne() {
    Hold Right 270
    Hold Down 120
    Hold Left 270
    Hold Down 120
    Hold Right 270
    Hold Down 90
    Hold Left 270
}
