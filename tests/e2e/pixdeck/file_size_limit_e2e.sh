#!/usr/bin/env bash
# Runs pixdeck under a file-size limit smaller than its table: the save at close fails, the
# program lives on to say so and to ask whether to close without saving, the old table file is
# kept whole, and once the limit is lifted the next close saves the row added meanwhile.
# usage: file_size_limit_e2e.sh PIXDECK CLOSE_WINDOW
set -euo pipefail

pixdeck=$1
close_window=$2

e2e_name="pixdeck file-size limit e2e"
# shellcheck source=../e2e_lib.sh
source "$(dirname "$0")/../e2e_lib.sh"

cp "$pixdeck" "$work/pixdeck"
for row in $(seq 1000 1299); do printf '"%s"\r\n"x"\r\n' "$row"; done >"$work/color_codes.txt"
cp "$work/color_codes.txt" "$work/original.txt"
[ "$(stat -c %s "$work/original.txt")" -gt 2048 ] || fail "the table is too small for the limit"

# 2 blocks of 1,024 bytes: the program may read its table but not write it back.
(cd "$work" && ulimit -S -f 2 && exec ./pixdeck) &
program_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)
[ -n "$window" ] || fail "no Form1 window"
xdotool windowraise "$window"
xdotool windowfocus --sync "$window"

# txtVBColorCode and txtReplaceCode at their client-area centres; Enter adds the row.
xdotool mousemove --window "$window" 414 64 click 1
xdotool type --delay 30 65280
xdotool mousemove --window "$window" 414 89 click 1
xdotool type --delay 30 7
xdotool key Return

message_box() {
  xdotool search --onlyvisible --name '^pixdeck$' | grep -vx "${1:-none}" | head -n 1 | grep .
}

answer() {
  xdotool windowraise "$1"
  xdotool windowfocus --sync "$1"
  xdotool key "$2"
}

"$close_window" "$window"
wait_for message_box || fail "no message after the failed save"
failed=$(message_box)
kill -0 "$program_pid" 2>/dev/null || fail "pixdeck ended at the write past the limit"
answer "$failed" Return
wait_for message_box "$failed" || fail "no question whether to close without saving"
question=$(message_box "$failed")
answer "$question" Escape  # No: keep the window
wait_for sh -c "! xdotool search --onlyvisible --name '^pixdeck\$' >/dev/null" ||
  fail "the question did not go"
kill -0 "$program_pid" 2>/dev/null || fail "pixdeck ended although the user answered No"
xdotool search --onlyvisible --name '^Form1$' >/dev/null || fail "Form1 is gone"
cmp "$work/color_codes.txt" "$work/original.txt" || fail "the failed save changed the table file"
[ "$(ls "$work")" = "$(printf 'color_codes.txt\noriginal.txt\npixdeck')" ] ||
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
