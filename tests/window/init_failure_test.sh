#!/usr/bin/env bash
# Without any display SDL cannot start: the game must log why and exit 1 without a window.
#
# The game runs in a folder of its own, so that its log lands there: the shared logs/ of the
# checkout also takes the logs of other tests running beside this one, and this test must
# neither count nor remove those. Nothing past SDL_Init needs the game's resources.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"

RUN_DIR="$WORK/run"
mkdir -p "$RUN_DIR/logs"
cd "$RUN_DIR"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$GAME_HOME" XDG_DATA_HOME="$GAME_DATA" \
    XDG_CONFIG_HOME="$GAME_HOME/.config" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$GAME" \
    > "$WORK/game.out" 2>&1 || status=$?
[ "$status" -eq 1 ] || Fail "exit code $status, expected 1"
ERROR_LINE='^\[[0-9:]+\] \[ERROR\] Error SDL_Init! Error: .* Init\(\) Vireo/System\.cpp line [0-9]+$'
grep -qE "$ERROR_LINE" "$WORK/game.out" || Fail "no SDL_Init error line"
if grep -q 'Compiled SDL' "$WORK/game.out"; then
    Fail "the window was still being created"
fi
logs=("$RUN_DIR"/logs/*)
[ "${#logs[@]}" -eq 1 ] && [ -f "${logs[0]}" ] || Fail "not one log file: ${logs[*]}"
grep -qE "$ERROR_LINE" "${logs[0]}" || Fail "the log file lacks the SDL_Init error line"
echo "PASS: exit code 1 and the SDL_Init error line, in the output and the log"
