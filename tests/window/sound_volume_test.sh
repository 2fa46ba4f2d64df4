#!/usr/bin/env bash
# The sound effects as a player hears them, through SDL's disk audio driver, which writes every
# sample the mixer makes to a file. The game runs on a level of this test's own: the start, a
# light pick-up and the finish in a row. With the music at 0 and the sounds at 100, walking over
# the pick-up to the finish writes audible samples; with both at 0 nothing but zeros is ever
# written, from the title card to the shutdown, button presses included. The two run as tests
# of their own ($4: loud or silent).
source "$(dirname "${BASH_SOURCE[0]}")/WindowSession.sh"
PART="$4"

# 44100 frames a second of two 16-bit samples: what the game asks of the mixer.
BYTES_PER_SECOND=$((44100 * 2 * 2))
# Far above the dither and rounding of silence, far below the quietest effect at full volume.
AUDIBLE=200

# The game's files as it reads them, but for the levels: one, made here.
PLAY_ROOT="$WORK/own-levels"
mkdir -p "$PLAY_ROOT/resources/maps" "$PLAY_ROOT/logs" "$PLAY_ROOT/screenshots"
for folder in fonts textures musics sounds; do
    ln -s "$SOURCE_ROOT/resources/$folder" "$PLAY_ROOT/resources/$folder"
done
cat > "$PLAY_ROOT/resources/maps/world1.sav" <<'MAP'
0 0 2
9 3
1 300 0.08 10
1 1 1 1 1 1 1 1 1
1 2 0 4 0 0 0 3 1
1 1 1 1 1 1 1 1 1
MAP
ROOT="$PLAY_ROOT"
GAME_AUDIO_DRIVER=disk

Size() {
    stat -c %s "$GAME_AUDIO_FILE" 2>/dev/null || echo 0
}

# Waits until the driver has written $1 bytes of the file; it writes at the pace of playing,
# so a loaded machine only makes it late.
WaitForSamples() {
    local bytes="$1"
    local deadline=$((SECONDS + 120))
    while [ "$(Size)" -lt "$bytes" ]; do
        [ "$SECONDS" -lt "$deadline" ] || Fail "the audio driver wrote $(Size) of $bytes bytes"
        kill -0 "$GAME_PID" 2>/dev/null || Fail "the game ended early while waiting for samples"
        sleep 0.1
    done
}

# The loudest sample from byte $1 on.
PeakFrom() {
    tail -c +$(($1 + 1)) "$GAME_AUDIO_FILE" | od -An -v -td2 -w2 |
        awk '{ v = $1 < 0 ? -$1 : $1; if (v > peak) peak = v } END { print peak + 0 }'
}

# Runs the tiny level with the given volumes and prints the byte offset the walk started at.
PlayTheRow() {
    local music="$1" sounds="$2"
    mkdir -p "$(dirname "$SETTINGS_FILE")"
    printf '[audio]\nmusic = %s\nsounds = %s\n' "$music" "$sounds" > "$SETTINGS_FILE"
    # Each run plays the level as a new player does.
    rm -f "$MAP_DIR/progress.txt"
    GAME_AUDIO_FILE="$WORK/audio-$music-$sounds.raw"
    StartGame
    WaitForOutput '^FPS [0-9]+' 30
    WINDOW="$(FocusGame)"
    WaitForScreen MenuSettled "the main menu" 90 > /dev/null
    Click 512 250
    WaitTicks 420
    WALK_FROM="$(Size)"
    # About five tiles to the finish at 5 pixels a tick; held longer, against the wall.
    Hold Right 120
    WaitForOutput "^\[[0-9:]+\] Progress saved: " 30
    grep -qx 'Light' "$WORK/game.out" || Fail "the pick-up was not taken"
    # The level-passed sound lasts a second: two more of the driver's output cover it.
    WaitForSamples $((WALK_FROM + 2 * BYTES_PER_SECOND))
    grep -q '\[ERROR\] Sound effect' "$WORK/game.out" && Fail "an effect failed to load or play"
    StopGame
}

case "$PART" in
    loud)
        PlayTheRow 0 100
        peak="$(PeakFrom "$WALK_FROM")"
        [ "$peak" -gt "$AUDIBLE" ] || Fail "walking to the finish wrote no audible samples (peak $peak)"
        echo "PASS: walking with the sounds at 100, effects heard: peak $peak"
        ;;
    silent)
        PlayTheRow 0 0
        peak="$(PeakFrom 0)"
        [ "$(Size)" -gt "$BYTES_PER_SECOND" ] || Fail "the driver wrote only $(Size) bytes"
        [ "$peak" -eq 0 ] || Fail "with both volumes at 0 the output was not silent (peak $peak)"
        echo "PASS: nothing but zeros with both volumes at 0"
        ;;
    *) Fail "no part '$PART': loud or silent" ;;
esac
