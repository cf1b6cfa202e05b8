#!/usr/bin/env bash
# A 10,000 x 10,000 PNG on the X clipboard, far over the toolkit's allocation limit, converts
# from its top-left 16 x 16 pixels; PNG data that cannot be decoded is told at Get and again at
# Make Bin, which then writes nothing.
# usage: large_picture_e2e.sh PIXDECK MAKE_LARGE_PNG
set -euo pipefail

pixdeck=$1
make_large_png=$2

e2e_name="pixdeck large picture e2e"
# shellcheck source=pixdeck_e2e_lib.sh
source "$(dirname "$0")/pixdeck_e2e_lib.sh"

printf '"16777215"\r\n"0"\r\n"255"\r\n"4"\r\n"16711680"\r\n"9"\r\n' >"$work/color_codes.txt"
# White, red at (1, 0), blue at (0, 15) and at (20, 0), outside the converted area.
"$make_large_png" 10000 10000 "$work/large.png"
printf '\211PNG\r\n\032\n broken' >"$work/broken.png"

# Waits for a message box, answers it with Enter and waits until it has gone.
dismiss_message() {
  answer "$(wait_for_message "$1")" Return
  wait_for no_message_box || fail "the message $1 did not go"
}

start_pixdeck "$pixdeck"

put_picture "$work/large.png"
click_get
click_make_bin
click_cut
{
  printf 'DB        0,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n'
  for _ in $(seq 14); do printf 'DB        0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n'; done
  printf 'DB        9,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n'
} >"$work/expected.txt"
wait_for clipboard_is "$work/expected.txt" ||
  fail "the clipboard holds: $(xclip -selection clipboard -o | od -c | head -n 5)"
message_box >/dev/null && fail "a message came with the large picture"

put_picture "$work/broken.png"
click_get
dismiss_message "at Get for PNG data that cannot be read"
click_make_bin
dismiss_message "at Make Bin after a picture that could not be read"
click_cut
[ -z "$(xclip -selection clipboard -o 2>/dev/null)" ] || fail "Make Bin wrote a text"
echo "pixdeck large picture e2e: passed"
