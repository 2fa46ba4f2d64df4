#!/usr/bin/env bash
# Without any display SDL cannot start: the game must log why and exit 1 without a window.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"

ls "$ROOT/logs" | sort > "$BEFORE_LOGS"
ls "$ROOT/screenshots" | sort > "$BEFORE_SHOTS"
cd "$ROOT"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$GAME" \
    > "$WORK/game.out" 2>&1 || status=$?
[ "$status" -eq 1 ] || Fail "exit code $status, expected 1"
grep -qE '^\[[0-9:]+\] \[ERROR\] Error SDL_Init! Error: .* Init\(\) Vireo/System\.cpp line [0-9]+$' \
    "$WORK/game.out" || Fail "no SDL_Init error line"
if grep -q 'Compiled SDL' "$WORK/game.out"; then
    Fail "the window was still being created"
fi
echo "PASS: exit code 1 and the SDL_Init error line"
