#!/usr/bin/env bash
# What pixdeck writes reads back to the same pixels: --convert --label of a sprite, --tiles
# --label of a sheet, and the same sheet and sprite put into a game source by --update and
# picked out of it again by --label; each picture compared pixel for pixel by ImageMagick.
# usage: reverse_round_trip_test.sh PIXDECK SPRITE_CASE SHEET_CASE GAME_CASE
set -euo pipefail
pixdeck=$(realpath "$1") sprite_case=$(realpath "$2") sheet_case=$(realpath "$3")
game_case=$(realpath "$4")
e2e_name=pixdeck.cli.reverse_round_trip
# shellcheck source=../e2e/e2e_lib.sh
source "$(dirname "$0")/../e2e/e2e_lib.sh"
cd "$work"
cp "$sprite_case/sprite.png" "$sprite_case/color_codes.txt" .
cp "$sheet_case/sheet.png" .
cp "$sheet_case/color_codes.txt" sheet_codes.txt
cp "$game_case/game.asm" .

run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" XDG_DATA_HOME="$work/data" \
    "$pixdeck" "$@" || fail "pixdeck $* failed"
}

# same PICTURE BACK: the two show the same pixels, and are as large.
same() {
  [ "$(identify -format '%w x %h' "$1")" = "$(identify -format '%w x %h' "$2")" ] ||
    fail "$2 is $(identify -format '%w x %h' "$2"), $1 $(identify -format '%w x %h' "$1")"
  local differ
  differ=$(compare -metric AE "$1" "$2" diff.png 2>&1 || true)
  [ "$differ" = "0" ] || fail "$2 differs from $1 in $differ pixels"
}

run --convert sprite.png --table color_codes.txt --label HERO -o hero.inc
run --reverse hero.inc --table color_codes.txt -o hero.png
same sprite.png hero.png

run --tiles sheet.png --table sheet_codes.txt --label TILE -o sheet.inc
run --reverse sheet.inc --tiles --table sheet_codes.txt -o sheet-back.png
same sheet.png sheet-back.png

# The sheet into the game source in the sprite's place, with the sprite's label's sheet labels.
sed -i 's/^HERO:/SHEET_0:/' game.asm
run --update game.asm --label SHEET --tiles sheet.png --table sheet_codes.txt
run --reverse game.asm --label SHEET --tiles --table sheet_codes.txt -o game-sheet.png
same sheet.png game-sheet.png
# The sheet's first tile alone is a sheet of one tile.
run --reverse game.asm --label SHEET_0 --table sheet_codes.txt -o first-tile.png
convert sheet.png -crop 16x16+0+0 +repage first-tile-expected.png
same first-tile-expected.png first-tile.png
