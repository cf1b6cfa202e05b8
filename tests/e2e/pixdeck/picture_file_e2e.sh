#!/usr/bin/env bash
# Drives pixdeck in a running X server as a game author does with a folder of sprites: started
# on the game's own table file, it takes a picture that a file manager copied (the clipboard
# offers its address as text/uri-list, no picture), adds a colour, and Ctrl+Q saves the table
# where the game keeps it; started with a picture file, Make Bin converts that picture at once.
# usage: picture_file_e2e.sh PIXDECK OUTPUT_FOLDER
set -euo pipefail

pixdeck=$1
output=$2

e2e_name="pixdeck picture file e2e"
# shellcheck source=pixdeck_e2e_lib.sh
source "$(dirname "$0")/pixdeck_e2e_lib.sh"

mkdir -p "$work/game/art" "$work/bin"
table="$work/game/codes.txt"
printf '"16777215"\r\n"0"\r\n"255"\r\n"4"\r\n"16711680"\r\n"9"\r\n' >"$table"
# White with red at (3, 0), blue at (5, 7) and green, which the table lacks, at (8, 8).
convert -size 16x16 xc:white -fill red -draw 'point 3,0' -fill blue -draw 'point 5,7' \
  -fill lime -draw 'point 8,8' "PNG24:$work/game/art/hero.png"

# Waits for DB lines on the clipboard, whose bytes are 4 at (3, 0), 9 at (5, 7) and 7 at (8, 8).
expect_hero_on_clipboard() {
  wait_for sh -c "xclip -selection clipboard -o | grep -q '^DB'" ||
    fail "no DB lines on the clipboard: $(xclip -selection clipboard -o | head -c 200)"
  expect_clipboard_bytes 3=4 117=9 136=7
}

start_window() {
  (cd "$work/bin" && exec "$pixdeck" "$@") &
  program_pid=$!
  window=$(xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)
  [ -n "$window" ] || fail "no Form1 window"
  bring_up "$window"
}

cp "$pixdeck" "$(dirname "$pixdeck")/pixdeck-windows.so" "$work/bin/"
pixdeck="$work/bin/pixdeck"

# Started on the game's table; the clipboard holds the picture file's address, as a file
# manager's copy leaves it.
start_window --table "$table"
printf 'file://%s\r\n' "$work/game/art/hero.png" | xclip -selection clipboard -t text/uri-list -i
wait_for sh -c 'xclip -selection clipboard -t TARGETS -o | grep -qx text/uri-list' ||
  fail "xclip did not offer text/uri-list"
xclip -selection clipboard -t TARGETS -o | grep -q '^image/' && fail "the clipboard offers a picture"
click_get
no_message_box || fail "taking the file's picture gave a message"
# Green is missing: Make Bin hands it to the table boxes; a row for it is added.
click_make_bin
sleep 0.5
click_replacement_box
xdotool type --delay 50 7
click_add
click_make_bin
sleep 0.5
import -window root "$output/pixdeck_picture_file_e2e.png"
click_cut
expect_hero_on_clipboard

# Ctrl+Q closes as the close box does: the table is saved where it was read, and no table
# appears beside the program.
quit_with_ctrl_q
grep -q '"65280"' "$table" || fail "the table was not saved with the new row: $(cat "$table")"
[ ! -e "$work/bin/color_codes.txt" ] || fail "a table was made beside the program"

# Started with the picture file: Make Bin converts it, with the row added above.
start_window --table "$table" "$work/game/art/hero.png"
no_message_box || fail "opening the picture at start gave a message"
click_make_bin
sleep 0.5
click_cut
expect_hero_on_clipboard
quit_with_ctrl_q
