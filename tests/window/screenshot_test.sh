#!/usr/bin/env bash
# Starts the real game under Xvfb, presses F2 with xdotool, finds the 1024 x 768 screenshot,
# then closes the game with SIGTERM and checks the orderly shutdown.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"

StartGame
WaitForGameWindow
xdotool key F2
WaitForOutput 'Created Screenshot: screenshots/screenshot-[0-9-]+\.png!' 20

shot="$(grep -oE 'screenshots/screenshot-[0-9-]+\.png' "$WORK/game.out" | head -n 1)"
[ -f "$ROOT/$shot" ] || Fail "$shot was logged but is not there"
size="$(PngSize "$ROOT/$shot")"
[ "$size" = "1024x768" ] || Fail "$shot is $size, not 1024x768"
[ "$(grep -c 'Created Screenshot' "$WORK/game.out")" -eq 1 ] || Fail "one press, more than one screenshot"

StopGame
for line in "Destroyed texture: 1" "Destroyed texture: 6" "Destroyed font: 0" "Destroyed font: 1"; do
    grep -qx "$line" "$WORK/game.out" || Fail "missing '$line' at shutdown"
done
for track in TITLE_MUSIC GAME_MUSIC; do
    if grep -q "Music loaded! Key: $track" "$WORK/game.out"; then
        grep -qx "Destroyed music: $track" "$WORK/game.out" || Fail "missing 'Destroyed music: $track'"
    fi
done
# Textures go before fonts, fonts before music: the engine context's teardown order.
last_texture=$(grep -n '^Destroyed texture: ' "$WORK/game.out" | tail -n 1 | cut -d: -f1)
first_font=$(grep -n '^Destroyed font: ' "$WORK/game.out" | head -n 1 | cut -d: -f1)
[ "$last_texture" -lt "$first_font" ] || Fail "fonts were destroyed before the textures"
log_file="$(grep -oE 'logs/log-[0-9-]+\.txt' "$WORK/game.out" | head -n 1)"
grep -q '^Used Render Driver:$' "$ROOT/$log_file" || Fail "the system report is not in $log_file"
echo "PASS: screenshot $shot ($size), clean shutdown"
