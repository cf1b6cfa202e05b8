#!/usr/bin/env bash
# Paints a field in the running editor with real pointer input (clicks with each button, Shift
# held while moving), generates the level code, cuts it to the clipboard and checks the text
# that xclip reads and the bytes that nasm makes of it against the painted cells; Escape then
# ends the editor with its output window.
# usage: generate_e2e.sh MAZEPLOT OUTPUT_FOLDER
set -euo pipefail

mazeplot=$1
output=$2
e2e_name="mazeplot generate e2e"
# shellcheck source=editor_e2e_lib.sh
source "$(dirname "$0")/editor_e2e_lib.sh"

# Client-area points from the window layouts: buttons, option buttons inside Frame1 (9, 489).
main_generate=(717 58)
opt_mine=(127 516)
opt_stone=(213 517)
output_cut=(34 289)

# The middle of a cell: row 1..29, column 0..39, each 16 pixels, the first row at y 16.
cell_x() { echo $(($1 * 16 + 8)); }
cell_y() { echo $(($1 * 16 + 8)); }
cell_number() { echo $((($1 - 1) * 40 + $2 + 1)); }

# What the field must hold afterwards, by cell number: a (apple), m (mine) or s (stone).
declare -A painted=()

click_cell() { # row column button
  xdotool mousemove --window "$main_window" "$(cell_x "$2")" "$(cell_y "$1")" click "$3"
}

start_editor "$mazeplot"

# Apple is chosen at start: a left click paints an apple.
click_cell 1 0 1
painted[$(cell_number 1 0)]=a

# Stones along row 3, columns 4 to 11, with Shift held and no button.
click_at "$main_window" "${opt_stone[@]}"
y=$(cell_y 3)
xdotool mousemove --window "$main_window" "$(cell_x 4)" "$y"
xdotool keydown shift
xdotool mousemove --window "$main_window" $(($(cell_x 4) + 1)) "$y"
# The toolkit merges pointer moves that queue up, so on a busy machine a quick stroke can skip a
# cell: each cell gets two moves with a pause, and a second move in a painted cell changes nothing.
for column in $(seq 4 11); do
  xdotool mousemove --window "$main_window" $(($(cell_x "$column") + 2)) "$y"
  sleep 0.03
  xdotool mousemove --window "$main_window" $(($(cell_x "$column") + 4)) "$y"
  sleep 0.03
  painted[$(cell_number 3 "$column")]=s
done
xdotool keyup shift
# Moving on without Shift paints nothing more.
xdotool mousemove --window "$main_window" "$(cell_x 12)" "$y"
xdotool mousemove --window "$main_window" "$(cell_x 13)" "$y"

# The right button erases one stone again; the middle button paints like the left one.
click_cell 3 8 3
unset "painted[$(cell_number 3 8)]"
click_at "$main_window" "${opt_mine[@]}"
click_cell 1 1 2
painted[$(cell_number 1 1)]=m
click_cell 29 39 1
painted[$(cell_number 29 39)]=m

sleep 0.3
import -window "$main_window" "$output/generate_e2e_main.png"

click_at "$main_window" "${main_generate[@]}"
output_window=$(find_window '^The Level Code$')
bring_up "$output_window"
sleep 0.5
import -window "$output_window" "$output/generate_e2e_output.png"
click_at "$output_window" "${output_cut[@]}"
wait_for sh -c '[ -n "$(xclip -selection clipboard -o)" ]' || fail "Cut put nothing on the clipboard"
xclip -selection clipboard -o >"$work/code.asm"

size=$(stat -c %s "$work/code.asm")
[ "$size" -eq 3332 ] || fail "the level code has $size characters, not 3332"
line_breaks=$(tr -cd '\r' <"$work/code.asm" | wc -c)
[ "$line_breaks" -eq 60 ] || fail "the level code has $line_breaks CRs, not one per each of its 60 lines"
head -c 6 "$work/code.asm" | grep -qx 'LEVEL_' || fail "the level code does not begin with its label"

nasm -f bin -o "$work/code.bin" "$work/code.asm" || fail "nasm rejects the level code"

# The expected 290 bytes: five per row and layer, the leftmost cell in the highest bit.
expected_layer() { # the kinds that set a bit in this layer, e.g. "a s"
  local row group digit cell byte
  for row in $(seq 1 29); do
    for group in 0 1 2 3 4; do
      byte=0
      for digit in $(seq 0 7); do
        cell=$(((row - 1) * 40 + group * 8 + digit + 1))
        case " $1 " in
          *" ${painted[$cell]:-none} "*) byte=$((byte | (128 >> digit))) ;;
        esac
      done
      printf '%02x' "$byte"
    done
  done
}
expected=$(expected_layer "a s")$(expected_layer "m s")
actual=$(od -An -tx1 -v "$work/code.bin" | tr -d ' \n')
[ "${#actual}" -eq 580 ] || fail "nasm made $((${#actual} / 2)) bytes, not 290"
[ "$actual" = "$expected" ] || fail "nasm's bytes differ from the painted cells:
expected $expected
actual   $actual"

# Escape in the main window ends the program, the output window with it.
bring_up "$main_window"
xdotool key Escape
wait_for sh -c "! kill -0 $program_pid" || fail "Escape did not end the editor"
wait "$program_pid" || fail "the editor ended with status $?"
window_is_gone '^The Level Code$' || fail "the output window outlived the editor"
echo "mazeplot generate e2e: passed"
