#!/usr/bin/env bash
# Runs pixdeck under a file-size limit smaller than its table: the save at close fails, the
# program lives on to say so and to ask whether to close without saving, the old table file is
# kept whole, and once the limit is lifted the next close saves the row added meanwhile.
# usage: file_size_limit_e2e.sh PIXDECK CLOSE_WINDOW
set -euo pipefail

pixdeck=$1
close_window=$2

e2e_name="pixdeck file-size limit e2e"
# shellcheck source=pixdeck_e2e_lib.sh
source "$(dirname "$0")/pixdeck_e2e_lib.sh"

for row in $(seq 1000 1299); do printf '"%s"\r\n"x"\r\n' "$row"; done >"$work/color_codes.txt"
cp "$work/color_codes.txt" "$work/original.txt"
[ "$(stat -c %s "$work/original.txt")" -gt 2048 ] || fail "the table is too small for the limit"

# 2 blocks of 1,024 bytes, soft, so that it can be lifted later: the program may read its
# table but not write it back.
start_pixdeck "$pixdeck" 2

# Enter in the replacement box adds the row.
click_code_box
xdotool type --delay 30 65280
click_replacement_box
xdotool type --delay 30 7
xdotool key Return

"$close_window" "$window"
failed=$(wait_for_message "after the failed save")
kill -0 "$program_pid" 2>/dev/null || fail "pixdeck ended at the write past the limit"
answer "$failed" Return
question=$(wait_for_message "whether to close without saving" "$failed")
answer "$question" Escape  # No: keep the window
wait_for no_message_box || fail "the question did not go"
kill -0 "$program_pid" 2>/dev/null || fail "pixdeck ended although the user answered No"
xdotool search --onlyvisible --name '^Form1$' >/dev/null || fail "Form1 is gone"
cmp "$work/color_codes.txt" "$work/original.txt" || fail "the failed save changed the table file"
[ "$(ls "$work")" = "$(printf 'color_codes.txt\noriginal.txt\npixdeck\npixdeck-windows.so')" ] ||
  fail "the failed save left files behind: $(ls "$work")"

# With the limit lifted, closing saves the table shown, the added row included.
prlimit --pid "$program_pid" --fsize=unlimited:
"$close_window" "$window"
wait_for sh -c "! kill -0 $program_pid" || fail "pixdeck did not end after its window was closed"
wait "$program_pid" || fail "pixdeck ended with status $?"
program_pid=
{ cat "$work/original.txt"; printf '"65280"\r\n"7"\r\n'; } >"$work/expected.txt"
cmp "$work/color_codes.txt" "$work/expected.txt" ||
  fail "the table file holds: $(tail -c 60 "$work/color_codes.txt" | od -c)"
echo "pixdeck file-size limit e2e: passed"
