#!/usr/bin/env bash
# The language as a player's desktop and the option screen give it. A game started under LANG=C
# speaks English; one started with only LANGUAGE=de logs "Language: de" and writes its main
# menu's captions otherwise, in the same place and colour. From that German menu "Optionen",
# and three clicks on the language button turn System to de, es and fr, each kept in
# settings.ini at once. After SIGTERM the file holds French under [display], and the next start
# in the same folders, still under LANGUAGE=de, speaks French: the setting wins over the
# environment. Every click is a person's: press, a tenth of a second, release.
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"

CAPTION_COLOUR="255 122 0"
BUTTON_FILL="238 238 242"
# The main menu's captions: five rows centred on the window's middle, the first at 250 and
# each next 90 lower, the large font's lines about 40 high and the longest caption well under
# 500 wide.
CAPTIONS_REGION="262 225 500 410"
# The logo and the sky above the first caption's focus frame: the same in every language.
LOGO_REGION="0 0 1024 215"
# Clear of every caption, so that none shows hovered.
RESTING_POINTER="100 384"
OPTIONS_CAPTION="512 430"
LANGUAGE_BUTTON="582 342"

# Only one variable tells the game its language at a time, so that the run shows which one
# it follows.
SpeakEnglish() {
    unset LANGUAGE LC_ALL LC_MESSAGES
    export LANG=C
}
SpeakGerman() {
    unset LANG LC_ALL LC_MESSAGES
    export LANGUAGE=de
}

# The option screen of the 1024 x 768 window, its fade gone: the fullscreen and language
# buttons at rest.
OptionsShown() {
    [ "$(Pixel "$1" 515 53 515 333 1020 764)" = "$(printf '%s\n' "$BUTTON_FILL" "$BUTTON_FILL" \
        "255 255 255")" ]
}

# Starts the game and waits for its main menu to settle with the pointer off the captions;
# MENU_SHOT is a screenshot of it. (Not printed: the game must start in this shell, not in a
# command substitution's.)
MENU_SHOT=""
StartToSettledMenu() {
    StartGame
    WaitForGameWindow
    MoveTo $RESTING_POINTER
    MENU_SHOT="$(WaitForScreen MenuSettled "the main menu after the splash" 90)"
}

# The menu's captions are drawn in $1: a good many pixels of the caption colour where they
# stand. Anti-aliased edges blend into the background, so only the strokes' cores count.
ExpectCaptions() {
    local shot="$1" what="$2" drawn
    ExpectDrawn "$shot" "$what"
    drawn="$("$PROBE" --count "$shot" $CAPTION_COLOUR $CAPTIONS_REGION)" \
        || Fail "cannot count the caption colour in $shot"
    [ "$drawn" -ge 500 ] || Fail "$what shows no captions: $drawn caption pixels in $shot"
}

SpeakEnglish
StartToSettledMenu
ENGLISH_SHOT="$MENU_SHOT"
LogLines | grep -q '^Language: ' && Fail "LANG=C chose a translation: $(LogLines | grep '^Language: ')"
StopGame

SpeakGerman
StartToSettledMenu
GERMAN_SHOT="$MENU_SHOT"
WaitForLine "Language: de" 1 10
ExpectCaptions "$ENGLISH_SHOT" "the English main menu"
ExpectCaptions "$GERMAN_SHOT" "the German main menu"
[ "$(Differences "$ENGLISH_SHOT" "$GERMAN_SHOT" $LOGO_REGION)" -eq 0 ] \
    || Fail "the logo differs between the English and the German menu"
CHANGED="$(Differences "$ENGLISH_SHOT" "$GERMAN_SHOT" $CAPTIONS_REGION)"
[ "$CHANGED" -ge 500 ] || Fail "the German captions look English: $CHANGED pixels differ"

Click $OPTIONS_CAPTION
MoveTo $RESTING_POINTER
WaitForScreen OptionsShown "the option screen after a click on Optionen" 90 > /dev/null
[ ! -e "$SETTINGS_FILE" ] || Fail "settings were written before the language changed"
for language in de es fr; do
    Click $LANGUAGE_BUTTON
    WaitForLine "Language for the next start: $language" 1 30
done
StopGame
[ "$(LogLines | grep -c '^Language for the next start: ')" -eq 3 ] \
    || Fail "three clicks chose: $(LogLines | grep '^Language for the next start: ')"
awk '/^\[/ { section = $0 } section == "[display]" && $0 == "language = fr" { found = 1 }
    END { exit !found }' "$SETTINGS_FILE" \
    || Fail "French is not kept under [display]: $(cat "$SETTINGS_FILE" 2>&1)"

StartGame
WaitForLine "Language: fr" 1 30
WaitForGameWindow
LogLines | grep -qx 'Language: de' && Fail "LANGUAGE=de won over the stored French"
StopGame
grep -qx 'Destroyed texture: 1' "$WORK/game.out" || Fail "no orderly shutdown in French"
echo "PASS: English under LANG=C, German under LANGUAGE=de, French chosen and kept over it"
