#!/usr/bin/env bash
# An audio driver that does not exist must not stop the game: it starts, ticks and shows the
# main menu without sound, says once in the log why, and ends cleanly. No line about music or
# sounds that cannot load or play follows, tick after tick.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"

GAME_AUDIO_DRIVER=nosuchdriver
StartGame
WaitForGameWindow
WaitForScreen MenuSettled "the main menu" 90 > /dev/null
WaitTicks 120
REASON='\[ERROR\] Error SDL_InitSubSystem\(SDL_INIT_AUDIO\)! Playing without sound\. Error: .+'
[ "$(grep -acE "$REASON" "$WORK/game.out")" -eq 1 ] || Fail "not one line saying why there is no sound"
StopGame
if grep -aE "Music couldn't|Sound effect couldn't|Mix_OpenAudio" "$WORK/game.out"; then
    Fail "the silent game still tried to load or play sound"
fi
echo "PASS: without an audio driver the game started, ticked, showed the menu and ended with 0"
