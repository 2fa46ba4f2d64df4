#!/usr/bin/env bash
# Lays every small game image out on the game's dark floor (and on the light
# floor play starts with) so the art can be judged side by side, at 1x and 3x.
# Writes /tmp/tessaly-contact-sheet.png; run build.sh first.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tex="$(cd "$here/../.." && pwd)/resources/textures"
out=/tmp/tessaly-contact-sheet.png
MAGICK=/usr/bin/convert
font=/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf

tiles=(block start finish light redportal blueportal yellowportal missingtexture)
frames=(topleft top topright left standing right bottomleft bottom bottomright blink)

dark='#121018'
light='#f1eee6'
args=(-size 1400x1400 "xc:$dark")

label() { # x y text
  args+=(-fill '#b8afd6' -font "$font" -pointsize 15 -annotate "+$1+$2" "$3")
}
place() { # file x y [scale%]
  if [ -n "${4:-}" ]; then
    args+=( "(" "$1" -filter point -resize "$4%" ")" -geometry "+$2+$3" -composite )
  else
    args+=( "$1" -geometry "+$2+$3" -composite )
  fi
}

y=20
label 20 $((y + 12)) "tiles 1x on dark / on light floor"
x=20
for t in "${tiles[@]}"; do place "$tex/tiles/$t.png" $x $((y + 25)); x=$((x + 60)); done
args+=(-fill "$light" -draw "rectangle 520,$((y + 20)) 1000,$((y + 78))")
x=530
for t in "${tiles[@]}"; do place "$tex/tiles/$t.png" $x $((y + 25)); x=$((x + 58)); done

y=110
label 20 $((y + 12)) "tiles 3x"
x=20
for t in "${tiles[@]}"; do
  place "$tex/tiles/$t.png" $x $((y + 25)) 300
  label $x $((y + 190)) "$t"
  x=$((x + 160))
done

y=330
label 20 $((y + 12)) "player 1x on dark / on light, then 3x"
x=20
for f in "${frames[@]}"; do place "$tex/player/$f.png" $x $((y + 25)); x=$((x + 40)); done
args+=(-fill "$light" -draw "rectangle 440,$((y + 20)) 860,$((y + 62))")
x=450
for f in "${frames[@]}"; do place "$tex/player/$f.png" $x $((y + 25)); x=$((x + 40)); done
x=20
for f in "${frames[@]}"; do
  place "$tex/player/$f.png" $x $((y + 75)) 300
  label $x $((y + 190)) "$f"
  x=$((x + 125))
done

# A small room: walls around a white floor with the pick-ups in it, the
# player beside a light, as the first frame of a level shows it.
y=560
label 20 $((y + 12)) "room on the play floor"
room=(
  "##########"
  "#S..#...F#"
  "#.#.#.##.#"
  "#.#L.P.#.#"
  "#R#.##.#B#"
  "#..Y...#.#"
  "##########"
)
rx=20; ry=$((y + 25))
args+=(-fill "$light" -draw "rectangle $rx,$ry $((rx + 480 - 1)),$((ry + 336 - 1))")
for r in "${!room[@]}"; do
  row=${room[$r]}
  for ((c = 0; c < ${#row}; c++)); do
    ch=${row:$c:1}
    px=$((rx + c * 48)); py=$((ry + r * 48))
    case $ch in
      '#') place "$tex/tiles/block.png" $px $py ;;
      S) place "$tex/tiles/start.png" $px $py ;;
      F) place "$tex/tiles/finish.png" $px $py ;;
      L) place "$tex/tiles/light.png" $px $py ;;
      R) place "$tex/tiles/redportal.png" $px $py ;;
      B) place "$tex/tiles/blueportal.png" $px $py ;;
      Y) place "$tex/tiles/yellowportal.png" $px $py ;;
      P) place "$tex/player/right.png" $((px + 8)) $((py + 8)) ;;
    esac
  done
done

# The same room under the darkness: overlay stretched over a lit square.
dx=540
args+=( "(" -size 480x336 "xc:$light" )
for r in "${!room[@]}"; do
  row=${room[$r]}
  for ((c = 0; c < ${#row}; c++)); do
    ch=${row:$c:1}
    px=$((c * 48)); py=$((r * 48))
    case $ch in
      '#') args+=("$tex/tiles/block.png" -geometry "+$px+$py" -composite) ;;
      S) args+=("$tex/tiles/start.png" -geometry "+$px+$py" -composite) ;;
      F) args+=("$tex/tiles/finish.png" -geometry "+$px+$py" -composite) ;;
      L) args+=("$tex/tiles/light.png" -geometry "+$px+$py" -composite) ;;
      R) args+=("$tex/tiles/redportal.png" -geometry "+$px+$py" -composite) ;;
      B) args+=("$tex/tiles/blueportal.png" -geometry "+$px+$py" -composite) ;;
      Y) args+=("$tex/tiles/yellowportal.png" -geometry "+$px+$py" -composite) ;;
      P) args+=("$tex/player/right.png" -geometry "+$((px + 8))+$((py + 8))" -composite) ;;
    esac
  done
done
# lit square of 260 px centred on the player (tile 5,3)
args+=( -fill black -draw "rectangle 0,0 479,18" -draw "rectangle 0,0 133,335"
        -draw "rectangle 394,0 479,335" -draw "rectangle 0,279 479,335"
        "(" "$tex/overlay.png" -resize 260x260! ")" -geometry +134+19 -composite
        ")" -geometry "+$dx+$ry" -composite )
label $dx $((y + 12)) "same room in the dark (overlay over a 260 px lit square)"

y=940
label 20 $((y + 12)) "logo on the game background, light bar stretched to 1004 x 10"
args+=( "(" "$tex/background.png" -crop 1024x250+0+80 +repage ")" -geometry "+20+$((y + 25))" -composite )
place "$tex/logo.png" 20 $((y + 25))
args+=( "(" "$tex/darknesslevel.png" -resize 1004x10! ")" -geometry "+30+$((y + 300))" -composite )
args+=( "(" "$tex/darknesslevel.png" -resize 500x10! ")" -geometry "+30+$((y + 330))" -composite )

"$MAGICK" "${args[@]}" -strip "$out"
echo "$out"
