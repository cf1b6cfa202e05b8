#!/usr/bin/env bash
# Makes the README's pictures in docs/ again, after the look of a window or a cell picture has
# changed: builds both programs into build/ (or $BUILD_DIR), drives them in a private Xvfb as a
# user would (painting with clicks and Shift, Generate, Load, a picture converted in pixdeck
# with its missing colours added one by one) and saves each window as a PNG file.
# usage: tools/screenshots.sh
# DOCS_DIR writes the pictures into another folder; `tools/screenshots.sh --inside-xvfb`, run in
# an X server of its own, takes them without building first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
docs=${DOCS_DIR:-$root/docs}

if [ "${1:-}" != --inside-xvfb ]; then
  [ $# -eq 0 ] || { echo "screenshots: takes no arguments, not '$*'" >&2; exit 2; }
  BUILD_DIR=$build bash "$root/tools/build.sh" --target mazeplot pixdeck
  exec bash "$root/tests/e2e/xvfb_session.sh" bash "$0" --inside-xvfb
fi
mkdir -p "$docs"

e2e_name=screenshots
# shellcheck source=../tests/e2e/mazeplot/editor_e2e_lib.sh
source "$root/tests/e2e/mazeplot/editor_e2e_lib.sh"

# PNG files without a time stamp in them, so that a picture that did not change stays the same.
png=(-define "png:exclude-chunk=date,time" -strip)
# Saves the window $1 as the picture $2 in docs.
save_window() {
  import -window "$1" "${png[@]}" "PNG24:$docs/$2"
}

# The five cell pictures side by side at three times their size, on the field's navy.
convert -background '#000080' \
  "$root"/mazeplot/pictures/{tile,apple,mine,stone,head}.xpm -scale 300% -splice 12x12 \
  +append -gravity southeast -splice 12x12 "${png[@]}" "PNG24:$docs/cell_pictures.png"

# --- mazeplot -------------------------------------------------------------------------------
# Client-area points from the window layouts.
opt_apple=(38 515)
opt_mine=(127 516)
opt_stone=(213 517)
main_generate=(717 58)
main_load=(717 122)
output_cut=(34 289)

cell() { # row column: the middle of that cell in the main window
  echo $(($2 * 16 + 8)) $(($1 * 16 + 8))
}
click_cell() { # row column
  # shellcheck disable=SC2046
  click_at "$main_window" $(cell "$1" "$2")
}
# Paints the cells from (row, column) to (row2, column2), a straight line, with Shift held: out
# and back again, since the toolkit merges pointer moves that queue up on a busy machine and a
# cell passed once may be missed (painting a cell again changes nothing).
shift_line() {
  local x y
  read -r x y <<<"$(cell "$1" "$2")"
  xdotool mousemove --window "$main_window" "$x" "$y"
  xdotool keydown shift
  sleep 0.1
  xdotool mousemove --window "$main_window" $((x + 1)) "$y"
  sleep 0.1
  shift_moves "$@"
  shift_moves "$3" "$4" "$1" "$2"
  xdotool keyup shift
}
shift_moves() { # row column row2 column2: one pointer move per cell from the first to the last
  local r=$1 c=$2 dr=0 dc=0 x y
  dr=$((($3 > $1) - ($3 < $1)))
  dc=$((($4 > $2) - ($4 < $2)))
  while :; do
    read -r x y <<<"$(cell "$r" "$c")"
    xdotool mousemove --window "$main_window" $((x + 2)) "$y"
    sleep 0.03
    [ "$r" -eq "$3" ] && [ "$c" -eq "$4" ] && break
    r=$((r + dr))
    c=$((c + dc))
  done
}

start_editor "$build/mazeplot/mazeplot"
click_at "$main_window" "${opt_stone[@]}"
shift_line 1 0 1 39
shift_line 29 0 29 39
shift_line 2 39 28 39
shift_line 2 0 10 0
shift_line 14 0 28 0
shift_line 6 8 6 22
shift_line 7 22 16 22
shift_line 22 14 22 30
click_at "$main_window" "${opt_apple[@]}"
for column in 4 6 8 10 12 14; do click_cell 12 "$column"; done
for row in 9 11 13 15; do click_cell "$row" 30; done
click_cell 4 5
click_cell 25 8
click_cell 19 35
click_at "$main_window" "${opt_mine[@]}"
click_cell 9 14
click_cell 17 9
click_cell 18 10
click_cell 26 24
click_cell 4 33
click_cell 12 26
# The tool goes back to Apple and the pointer rests on a cell, so the status line reads.
click_at "$main_window" "${opt_apple[@]}"
read -r x y <<<"$(cell 12 4)"
xdotool mousemove --window "$main_window" "$x" "$y"
xdotool mousemove --window "$main_window" $((x + 1)) "$y"
sleep 0.5
save_window "$main_window" mazeplot_main.png

click_at "$main_window" "${main_generate[@]}"
output_window=$(find_window '^The Level Code$')
bring_up "$output_window"
sleep 1
save_window "$output_window" mazeplot_output.png
click_at "$output_window" "${output_cut[@]}"
wait_for sh -c '[ -n "$(xclip -selection clipboard -o)" ]' || fail "Cut put nothing on the clipboard"
xclip -selection clipboard -o >"$work/level.inc"
xdotool key Escape
wait_for window_is_gone '^The Level Code$' || fail "the output window stayed open"

bring_up "$main_window"
click_at "$main_window" "${main_load[@]}"
load_window=$(find_window '^Load Level Data$')
bring_up "$load_window"
hold_on_clipboard "$work/level.inc"
xdotool key ctrl+v
xdotool key ctrl+Home
sleep 0.5
save_window "$load_window" mazeplot_load.png
xdotool key Escape
wait_for window_is_gone '^Load Level Data$' || fail "the load window stayed open"
bring_up "$main_window"
xdotool key Escape
wait_for sh -c "! kill -0 $program_pid" || fail "Escape did not end the editor"
program_pid=

# --- pixdeck --------------------------------------------------------------------------------
# A copy in a folder of its own starts with an empty table there and writes nothing elsewhere.
cp "$build/BITMAP_TO_BIN/pixdeck" "$build/BITMAP_TO_BIN/pixdeck-windows.so" "$work/"
convert "$root/mazeplot/pictures/apple.xpm" "PNG24:$work/apple.png"
colours=$(sed -n 's/^"16 16 \([0-9]*\) 1",$/\1/p' "$root/mazeplot/pictures/apple.xpm")
(cd "$work" && exec ./pixdeck) &
program_pid=$!
window=$(find_window '^Form1$')
bring_up "$window"
xclip -selection clipboard -t image/png -i "$work/apple.png"
wait_for sh -c 'xclip -selection clipboard -t TARGETS -o | grep -q image/png' ||
  fail "xclip does not offer the picture"
click_at "$window" 165 41 # Get image from Clipboard
# Each Make Bin stops at the next colour the table lacks: its code is in place, the user types
# the replacement and clicks Add.
for replacement in $(seq 0 $((colours - 1))); do
  click_at "$window" 146 107 # Make Bin
  sleep 0.3
  [ "$replacement" -eq 2 ] && save_window "$window" pixdeck_missing.png
  xdotool type --delay 30 "$replacement"
  click_at "$window" 377 116 # Add
done
click_at "$window" 146 107
# A row selected in the table shows its colour beside the lists.
click_at "$window" 330 200
sleep 0.3
save_window "$window" pixdeck.png
# SIGTERM ends pixdeck as its close box does, saving its table into the folder removed next.
kill "$program_pid"
wait "$program_pid" || fail "pixdeck ended on SIGTERM with status $?"
program_pid=
echo "screenshots: wrote $(cd "$docs" && echo *.png)"
