#!/usr/bin/env bash
# The game with the keyboard alone, as a player without a mouse has it, in two parts that run as
# tests of their own ($4, the part: menus or walk). settings.ini moves Right to K before each
# start.
#
# menus: from the menu Down, Down and Return open the options; the keys reach the controls
# there, where Return and I make I the first key of Up, kept in settings.ini, and Escape twice
# comes back to the menu; Up, Up and Return start level 1.
#
# walk: Return on the menu starts level 1, which K walks to the finish; Return on the result
# panel goes on to level 2.
#
# Every key is a person's: down, a tenth of a second, up.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"
PART="$4"

BUTTON_FILL="238 238 242"

# The option screen of the 1024 x 768 window, its fade gone: the fullscreen button at rest.
OptionsShown() {
    [ "$(Pixel "$1" 515 53)" = "$BUTTON_FILL" ] && [ "$(Pixel "$1" 1020 764)" = "255 255 255" ]
}

PressKeyWithoutScreenshot() {
    xdotool keydown "$1"
    sleep 0.1
    xdotool keyup "$1"
    WaitTicks 2
}

Menus() {
    PressKey Down
    PressKey Down
    PressKey Return
    WaitForScreen OptionsShown "the option screen after Down, Down, Return" 90 > /dev/null

    # The bottom row, where Controls is, lies below the Sounds "+" button and the language.
    for key in Down Down Down Right Down Down Down Left Left Return; do
        PressKey "$key"
    done
    WaitForScreen MenuSettled "the controls screen" 90 > /dev/null
    # While a slot waits, every key is taken for it, F2 as well: these two wait on game time,
    # not on a screenshot.
    PressKeyWithoutScreenshot Return
    PressKeyWithoutScreenshot i
    grep -qx 'up = I, W' "$SETTINGS_FILE" ||
        Fail "I was not kept as Up's first key: $(grep -a '^up' "$SETTINGS_FILE")"
    PressKey Escape
    WaitForScreen OptionsShown "the option screen after Escape on the controls" 90 > /dev/null
    PressKey Escape
    WaitForScreen MenuSettled "the main menu after Escape" 90 > /dev/null

    PressKey Up
    PressKey Up
    PressKey Return
    WaitForOutput '^\[[0-9:]+\] Loading level: resources/maps/world1\.sav$' 30
}

Walk() {
    PressKey Return
    WaitForOutput '^\[[0-9:]+\] Loading level: resources/maps/world1\.sav$' 30
    WaitTicks 270
    # Level 1's walk, with K in place of Right: the level is passed only if K walks right.
    Hold k 270
    Hold Down 120
    Hold Left 270
    Hold Down 120
    Hold k 270
    Hold Down 90
    Hold Left 270
    WaitTicks 150
    PressKey Return
    WaitForOutput '^\[[0-9:]+\] Loading level: resources/maps/world2\.sav$' 30
}

mkdir -p "$(dirname "$SETTINGS_FILE")"
printf '[controls]\nright = K\n' > "$SETTINGS_FILE"
StartGame
WaitForOutput '^Using 2D$' 30
WaitForOutput '^FPS [0-9]+' 30
WINDOW="$(FocusGame)"
WaitForScreen MenuSettled "the main menu after the splash" 90 > /dev/null

case "$PART" in
    menus)
        Menus
        grep -aq 'WARNING' "$WORK/game.out" && Fail "right = K was warned about"
        StopGame
        echo "PASS: menus with keys alone, a key chosen on the controls screen is kept, Up, Up and Return start level 1"
        ;;
    walk)
        Walk
        grep -aq 'WARNING' "$WORK/game.out" && Fail "right = K was warned about"
        StopGame
        echo "PASS: a chosen key walks level 1, Return goes on to level 2"
        ;;
    *) Fail "no part '$PART': menus or walk" ;;
esac
