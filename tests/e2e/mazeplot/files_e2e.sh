#!/usr/bin/env bash
# Level files and undo in the running editor: cells painted with the pointer are saved with
# Ctrl+S through the save dialog, and nasm makes the painted bytes of the file; Clear answered
# Yes and Ctrl+Z bring the field back, so that the generated code equals the file; Escape ends
# the editor without last-level.inc, as nothing is unsaved. Started as "mazeplot FILE" it
# generates the same text, a Shift stroke goes with one Ctrl+Z, and ended with a change unsaved
# it leaves that in last-level.inc.
# A FILE that is missing gives its message and the empty field. Under a file-size limit a save
# fails with a message and the editor goes on.
# usage: files_e2e.sh MAZEPLOT OUTPUT_FOLDER
set -euo pipefail

mazeplot=$1
output=$2
e2e_name="mazeplot files e2e"
# shellcheck source=editor_e2e_lib.sh
source "$(dirname "$0")/editor_e2e_lib.sh"

# Client-area points from the window layouts: buttons, option buttons inside Frame1 (9, 489).
main_generate=(717 58)
main_clear=(717 90)
opt_mine=(127 516)
opt_stone=(213 517)
output_cut=(34 289)
last_level="$XDG_STATE_HOME/mazeplot/last-level.inc"

click_cell() { # row column
  xdotool mousemove --window "$main_window" $(($2 * 16 + 8)) $(($1 * 16 + 8)) click 1
}

# Generates the level code and cuts it to the clipboard; leaves the main window on top.
generate_and_cut() {
  click_at "$main_window" "${main_generate[@]}"
  local output_window
  output_window=$(find_window '^The Level Code$')
  bring_up "$output_window"
  sleep 0.3
  click_at "$output_window" "${output_cut[@]}"
  wait_for sh -c '[ -n "$(xclip -selection clipboard -o)" ]' || fail "Cut put nothing on the clipboard"
  xclip -selection clipboard -o >"$1"
  bring_up "$main_window"
}

ends_on_escape() {
  bring_up "$main_window"
  xdotool key Escape
  wait_for sh -c "! kill -0 $program_pid" || fail "Escape did not end the editor"
  wait "$program_pid" || fail "the editor ended with status $?"
}

start_editor "$mazeplot"
# An apple top left, a stone top right, a mine bottom right.
click_cell 1 0
click_at "$main_window" "${opt_stone[@]}"
click_cell 1 39
click_at "$main_window" "${opt_mine[@]}"
click_cell 29 39

xdotool key --clearmodifiers ctrl+s
dialog=$(find_window '^Save the level code$')
bring_up "$dialog"
sleep 0.5
screenshot "$output/files_e2e_save_dialog.png"
# The file name box has the focus, holding the suggested "LEVEL_.inc".
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 "$work/level.inc"
xdotool key Return
wait_for test -s "$work/level.inc" || fail "Ctrl+S saved no file"
wait_for window_is_gone '^Save the level code$' || fail "the save dialog stayed open"

size=$(stat -c %s "$work/level.inc")
[ "$size" -eq 3332 ] || fail "the level file has $size bytes, not 3332"
nasm -f bin -o "$work/level.bin" "$work/level.inc" || fail "nasm rejects the level file"
# 145 bytes per layer, five per row: the apple layer has the apple (cell 1, highest bit of the
# first byte) and the stone (cell 40, lowest bit of the fifth); the mine layer the stone and
# the mine (cell 1160, lowest bit of the last byte).
zeros() { printf '%0*d' $(($1 * 2)) 0; }
expected="80$(zeros 3)01$(zeros 140)$(zeros 4)01$(zeros 139)01"
actual=$(od -An -tx1 -v "$work/level.bin" | tr -d ' \n')
[ "$actual" = "$expected" ] || fail "nasm's bytes of the file differ from the painted cells:
expected $expected
actual   $actual"

# Clear, Yes (the default button), then Ctrl+Z: the field as saved.
click_at "$main_window" "${main_clear[@]}"
question=$(find_window '^mazeplot$')
bring_up "$question"
xdotool key Return
wait_for window_is_gone '^mazeplot$' || fail "the Clear question stayed open"
bring_up "$main_window"
xdotool key --clearmodifiers ctrl+z
sleep 0.3
screenshot "$output/files_e2e_undone.png"
generate_and_cut "$work/generated.asm"
cmp "$work/generated.asm" "$work/level.inc" || fail "after Clear and Ctrl+Z the code differs from the file"

ends_on_escape
[ ! -e "$last_level" ] || fail "last-level.inc was written although the level was saved"

# Opened with the file, as a desktop's "open with" starts it.
start_editor "$mazeplot" "$work/level.inc"
generate_and_cut "$work/reopened.asm"
cmp "$work/reopened.asm" "$work/level.inc" || fail "mazeplot FILE generates other code than the file's"
# A Shift stroke across row 5 is one step: one Ctrl+Z takes all of it away.
y=$((5 * 16 + 8))
xdotool mousemove --window "$main_window" $((2 * 16 + 8)) "$y"
xdotool keydown shift
xdotool mousemove --window "$main_window" $((2 * 16 + 9)) "$y"
# The toolkit merges pointer moves that queue up, so on a busy machine a quick stroke can skip a
# cell: each cell gets two moves with a pause, and a second move in a painted cell changes nothing.
for column in $(seq 2 9); do
  xdotool mousemove --window "$main_window" $((column * 16 + 6)) "$y"
  sleep 0.03
  xdotool mousemove --window "$main_window" $((column * 16 + 10)) "$y"
  sleep 0.03
done
xdotool keyup shift
generate_and_cut "$work/stroke.asm"
stroke_row=$(sed -n 5p "$work/stroke.asm" | tr -d '\r')
[ "$stroke_row" = "$(printf '\t\tDB\t00111111b,11000000b,00000000b,00000000b,00000000b')" ] ||
  fail "the Shift stroke did not paint apples in columns 2 to 9 of row 5: $stroke_row"
xdotool key --clearmodifiers ctrl+z
generate_and_cut "$work/stroke_undone.asm"
cmp "$work/stroke_undone.asm" "$work/level.inc" || fail "one Ctrl+Z did not take the whole stroke away"
click_cell 10 10
ends_on_escape
[ -s "$last_level" ] || fail "the unsaved change left no last-level.inc"
nasm -f bin -o "$work/last.bin" "$last_level" || fail "nasm rejects last-level.inc"
cmp -s "$work/last.bin" "$work/level.bin" && fail "last-level.inc does not hold the unsaved change"

# A file that cannot be read: its message, then the empty field.
start_editor "$mazeplot" "$work/missing.inc"
message=$(find_window '^mazeplot$')
bring_up "$message"
xdotool key Return
wait_for window_is_gone '^mazeplot$' || fail "the missing file's message stayed open"
bring_up "$main_window"
generate_and_cut "$work/empty.asm"
[ "$(stat -c %s "$work/empty.asm")" -eq 3332 ] && ! grep -q 1 "$work/empty.asm" ||
  fail "a missing FILE did not start the editor with the empty field"
ends_on_escape

# Under `ulimit -f` a write past the limit fails instead of killing the editor: Ctrl+S and the
# end's last-level.inc each show a message (the end's offers the save dialog, and then says the
# level is lost, as the temporary folder takes no more either), and the level file stays as it
# was.
start_editor bash -c 'ulimit -f 2 && exec "$0" "$1"' "$mazeplot" "$work/level.inc"
click_cell 10 11
xdotool key --clearmodifiers ctrl+s
message=$(find_window '^mazeplot$')
sleep 0.3
screenshot "$output/files_e2e_save_failed.png"
bring_up "$message"
xdotool key Return
wait_for window_is_gone '^mazeplot$' || fail "the failed save's message stayed open"
kill -0 "$program_pid" 2>/dev/null || fail "a save past the file-size limit ended the editor"
cmp -s "$work/level.inc" "$work/reopened.asm" || fail "a failed save changed the level file"
rm -f "$last_level"
bring_up "$main_window"
xdotool key Escape
# The level cannot be kept: No to saving it elsewhere, then the message that it is lost.
message=$(find_window '^mazeplot$')
bring_up "$message"
xdotool key n
wait_for sh -c "xdotool search --onlyvisible --name '^mazeplot\$' | grep -vqx $message" ||
  fail "no message after No to saving elsewhere"
message=$(xdotool search --onlyvisible --name '^mazeplot$' | grep -vx "$message" | head -n 1)
bring_up "$message"
xdotool key Return
wait_for sh -c "! kill -0 $program_pid" || fail "the editor did not end after the last message"
[ ! -e "$last_level" ] || fail "a last-level.inc past the file-size limit was left cut short"
echo "mazeplot files e2e: passed"
