#!/usr/bin/env bash
# The option screen, and a tap, in the real game, in two parts that run as tests of their own
# ($4, the part: options or tap).
#
# options: under a window manager as on a desktop, "Options" from the main menu, "Windowed" turned to "Fullscreen" and applied (the window covers the
# 1280 x 1024 screen and the screen is laid out for it), turned back and applied (a window of
# the one size the screen offers), then "Back" to a main menu drawn at that size. Every click
# is a person's: press, a tenth of a second, release.
#
# tap: a fresh game, as a new player starts it, in a 1024 x 768 window under the same window
# manager, where a tap on "Play" (press and release back to back, both seen in one tick) must
# start level 1 as a click does.
#
# SIGTERM and a clean exit close each run.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"
WITH_WINDOW_MANAGER=1
PART="$4"

SCREEN_SIZE="1280x1024"
BUTTON_FILL="238 238 242"
CLEAR_WHITE="255 255 255"
BLACK="0 0 0"

Lines() {
    printf '%s\n' "$@"
}

# --- the window ----------------------------------------------------------------------------

# --- the option screen ---------------------------------------------------------------------

# Button boxes as "x y w h" for a window of $1 x $2, and the point a person clicks in each.
FullscreenBox() { echo "$(($1 / 2)) 50 140 25"; }
ApplyBox() { echo "$(($1 / 2 - 130)) $(($2 - 50)) 80 25"; }
BackBox() { echo "$(($1 / 2 + 50)) $(($2 - 50)) 80 25"; }
Middle() {
    local x y w h
    read -r x y w h <<< "$1"
    echo "$((x + w / 2)) $((y + h / 2))"
}
# A pixel just inside the outline, clear of the caption.
Inside() {
    local x y w h
    read -r x y w h <<< "$1"
    echo "$((x + 3)) $((y + 3))"
}

# For WaitForScreen: the option screen, its fade gone, laid out for the screenshot's own size:
# the three buttons in their resting fill where that size puts them, and the window's clear
# colour in the far corner (the screen has no background, and the renderer fills the window).
OptionsShown() {
    local shot="$1" size width height pixels
    size="$(PngSize "$shot")"
    width="${size%x*}"
    height="${size#*x}"
    pixels="$(Pixel "$shot" $(Inside "$(FullscreenBox "$width" "$height")") \
        $(Inside "$(ApplyBox "$width" "$height")") $(Inside "$(BackBox "$width" "$height")") \
        $((width - 3)) $((height - 3)))"
    [ "$pixels" = "$(Lines "$BUTTON_FILL" "$BUTTON_FILL" "$BUTTON_FILL" "$CLEAR_WHITE")" ]
}

# For WaitForScreen: the main menu back, settled, at the new size: drawn right to the far
# corner, and no option button left where "Back" was.
MenuAtScreenSize() {
    local shot="$1" corner back
    MenuSettled "$shot" && [ "$(PngSize "$shot")" = "$SCREEN_SIZE" ] || return 1
    { read -r corner && read -r back; } < <(Pixel "$shot" 1277 1021 $(Inside "$(BackBox 1280 1024)"))
    [ "$corner" != "$CLEAR_WHITE" ] && [ "$back" != "$BUTTON_FILL" ]
}

# Clicks the middle of a button box, then rests the pointer in the middle of the $1 x $2
# window, clear of every button, so that no hover colour shows in the screenshots that follow.
ClickButton() {
    local box="$1" width="$2" height="$3"
    Click $(Middle "$box")
    MoveTo $((width / 2)) $((height / 2))
}

# The fullscreen button in a screenshot taken now differs from the one in $1, a screenshot of
# the same $2 x $3 window: its caption was rewritten. A screenshot shows the frame drawn before
# the input of its own tick, so the first one taken may still show the button hovered.
ExpectCaptionChanged() {
    local before="$1" width="$2" height="$3"
    Screenshot > /dev/null
    [ "$(Differences "$before" "$(Screenshot)" $(FullscreenBox "$width" "$height"))" -gt 0 ] \
        || Fail "the fullscreen button's caption did not change"
}

# --- the play screen -----------------------------------------------------------------------

# For WaitForScreen: level 1 in play, out from under the fade. Its darkness is pure black in
# the corner, where the menu is never black, and the light bar has stopped brightening.
PREVIOUS_BAR=""
PlayShown() {
    local shot="$1" corner bar previous="$PREVIOUS_BAR"
    { read -r corner && read -r bar; } < <(Pixel "$shot" 5 5 20 14)
    PREVIOUS_BAR="$bar"
    [ "$corner" = "$BLACK" ] && [ "$bar" != "$BLACK" ] && [ "$bar" = "$previous" ]
}

# --- the run -------------------------------------------------------------------------------

Options() {
    StartGame
    WaitForGameWindow
    WaitForGeometry '1024x768\+[0-9]+\+[0-9]+' "the game's first window" > /dev/null
    WaitForScreen MenuSettled "the main menu after the splash" 90 > /dev/null
    Click 512 430
    # Off every option button, so that none shows hovered.
    MoveTo 512 384
    WINDOWED_SHOT="$(WaitForScreen OptionsShown "the option screen at 1024 x 768" 90)"
    [ "$(PngSize "$WINDOWED_SHOT")" = 1024x768 ] || Fail "the option screen is $(PngSize "$WINDOWED_SHOT")"
    # The virtual screen offers one size, the one "Apply" sets.
    WaitForOutput '^\[[0-9:]+\] Available resolutions:$' 10
    WaitForOutput '^\[[0-9:]+\] 1280 1024$' 10

    ClickButton "$(FullscreenBox 1024 768)" 1024 768
    ExpectCaptionChanged "$WINDOWED_SHOT" 1024 768
    ClickButton "$(ApplyBox 1024 768)" 1024 768
    WaitForGeometry '1280x1024\+0\+0' "fullscreen over the whole screen" > /dev/null
    FULLSCREEN_SHOT="$(WaitForScreen OptionsShown "the option screen laid out for the whole screen" 60)"
    [ "$(PngSize "$FULLSCREEN_SHOT")" = "$SCREEN_SIZE" ] \
        || Fail "fullscreen, the screenshot is $(PngSize "$FULLSCREEN_SHOT")"

    ClickButton "$(FullscreenBox 1280 1024)" 1280 1024
    ExpectCaptionChanged "$FULLSCREEN_SHOT" 1280 1024
    ClickButton "$(ApplyBox 1280 1024)" 1280 1024
    # Windowed again: decorated, so off the screen's corner, at the size the button showed.
    WaitForGeometry '1280x1024\+([1-9][0-9]*\+[0-9]+|[0-9]+\+[1-9][0-9]*)' \
        "a 1280 x 1024 window out of fullscreen" > /dev/null
    # A window as tall as the screen, below its title bar, hides its bottom row of buttons past
    # the screen's edge; a person drags it up first.
    xdotool windowmove "$WINDOW" 0 0
    WaitForGeometry '1280x1024\+[0-9]+\+[0-9]{1,2}' "the window dragged to the top" > /dev/null
    MoveTo 640 512
    WaitForScreen OptionsShown "the option screen in the 1280 x 1024 window" 60 > /dev/null
    Click $(Middle "$(BackBox 1280 1024)")
    ExpectDrawn "$(WaitForScreen MenuAtScreenSize "the main menu in the 1280 x 1024 window" 90)" \
        "main menu" "$SCREEN_SIZE"

    StopGame
    grep -qx 'Destroyed texture: 1' "$WORK/game.out" || Fail "no orderly shutdown after the options"
    grep -qx 'fullscreen = false' "$SETTINGS_FILE" && grep -qx 'width = 1280' "$SETTINGS_FILE" \
        || Fail "the last Apply was not stored: $(cat "$SETTINGS_FILE" 2>&1)"
}

Tap() {
    StartGame
    WaitForGameWindow
    WaitForGeometry '1024x768\+[0-9]+\+[0-9]+' "a fresh game's window" > /dev/null
    MENU_SHOT="$(WaitForScreen MenuSettled "the main menu of the fresh game" 90)"
    MoveTo 512 250
    xdotool click 1
    PREVIOUS_BAR=""
    PLAY_SHOT="$(WaitForScreen PlayShown "level 1 after a tap on Play" 90)"
    ExpectDrawn "$PLAY_SHOT" "play screen"
    [ "$(Differences "$MENU_SHOT" "$PLAY_SHOT")" -gt $((1024 * 768 / 2)) ] \
        || Fail "the play screen looks like the menu"
    if grep -aq "Music couldn't be played\|Error while trying to play music" "$WORK/game.out"; then
        Fail "the game music failed to play"
    fi

    StopGame
    grep -qx 'Destroyed texture: 1' "$WORK/game.out" || Fail "no orderly shutdown after the tap"
}

case "$PART" in
    options)
        Options
        echo "PASS: fullscreen and back to a 1280 x 1024 window, the menu at that size"
        ;;
    tap)
        Tap
        echo "PASS: a tap starts level 1"
        ;;
    *) Fail "no part '$PART': options or tap" ;;
esac
