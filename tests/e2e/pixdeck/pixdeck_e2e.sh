#!/usr/bin/env bash
# Drives pixdeck in a running X server: a PNG on the clipboard becomes 16 DB lines that nasm
# assembles into the expected bytes; a colour missing from the table is added through the
# window; closing the window saves the table with the new row.
# usage: pixdeck_e2e.sh PIXDECK CLOSE_WINDOW OUTPUT_FOLDER
set -euo pipefail

pixdeck=$1
close_window=$2
output=$3

e2e_name="pixdeck e2e"
# shellcheck source=pixdeck_e2e_lib.sh
source "$(dirname "$0")/pixdeck_e2e_lib.sh"

# The program keeps its table beside itself, so it runs from a copy in a folder of its own.
printf '"16777215"\r\n"0"\r\n"255"\r\n"4"\r\n' >"$work/color_codes.txt"

# White with red at (3, 0); then a larger picture with blue at (5, 7) and, beyond the 16 x 16
# area, a green pixel that must not count.
convert -size 16x16 xc:white -fill red -draw 'point 3,0' "PNG24:$work/first.png"
convert -size 20x20 xc:white -fill red -draw 'point 3,0' -fill blue -draw 'point 5,7' \
  -fill lime -draw 'point 18,2' -alpha set "PNG32:$work/second.png"

start_pixdeck "$pixdeck"

# A picture in, 16 DB lines out.
put_picture "$work/first.png"
click_get
click_make_bin
click_cut
{
  printf 'DB        0,0,0,4,0,0,0,0,0,0,0,0,0,0,0,0\r\n'
  for _ in $(seq 15); do printf 'DB        0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n'; done
} >"$work/expected_first.txt"
wait_for clipboard_is "$work/expected_first.txt" ||
  fail "the clipboard does not hold the expected 16 lines: $(xclip -selection clipboard -o | od -c | head -n 5)"
expect_clipboard_bytes 3=4

# Blue is missing: Make Bin hands its code to the table boxes and the focus to the
# replacement box; the user types the replacement, adds the row and makes the lines again.
put_picture "$work/second.png"
click_get
click_make_bin
sleep 0.5
xdotool type --delay 50 9
click_add
click_make_bin
sleep 0.5
import -window root "$output/pixdeck_e2e.png"
click_cut
{
  printf 'DB        0,0,0,4,0,0,0,0,0,0,0,0,0,0,0,0\r\n'
  for y in $(seq 1 15); do
    if [ "$y" -eq 7 ]; then
      printf 'DB        0,0,0,0,0,9,0,0,0,0,0,0,0,0,0,0\r\n'
    else
      printf 'DB        0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n'
    fi
  done
} >"$work/expected_second.txt"
wait_for clipboard_is "$work/expected_second.txt" ||
  fail "after adding blue the clipboard holds: $(xclip -selection clipboard -o | od -c | head -n 5)"
mapfile -t bytes < <(assembled_clipboard)
[ "${bytes[117]}" -eq 9 ] || fail "byte 117 (5, 7) is ${bytes[117]}, not 9"
[ "${bytes[3]}" -eq 4 ] || fail "byte 3 is ${bytes[3]}, not 4"

# Closing the window saves the table with the new row.
"$close_window" "$window"
wait_for sh -c "! kill -0 $program_pid" || fail "pixdeck did not end after its window was closed"
wait "$program_pid" || fail "pixdeck ended with status $?"
program_pid=
printf '"16777215"\r\n"0"\r\n"255"\r\n"4"\r\n"16711680"\r\n"9"\r\n' >"$work/expected_table.txt"
cmp "$work/color_codes.txt" "$work/expected_table.txt" ||
  fail "the table file holds: $(od -c "$work/color_codes.txt" | head -n 5)"
echo "pixdeck e2e: passed"
