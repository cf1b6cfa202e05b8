#!/usr/bin/env bash
# Installs the build folder into a temporary prefix, with a packaged default table beside the
# installed converter, and runs the installed pixdeck as an ordinary user with a home of its
# own, in the running X server. On the first start the default table is copied into the user's
# data folder; the user converts a picture with it, adds a missing colour and closes, which
# saves the table there; the second start reads the user's table, not the default, though the
# default has changed meanwhile. Nothing in the program's folder is written or deleted.
# usage: pixdeck_installed_e2e.sh BUILD_FOLDER CLOSE_WINDOW OUTPUT_FOLDER
set -euo pipefail

build=$1
close_window=$2
output=$3
e2e_name="pixdeck installed e2e"
# shellcheck source=../mazeplot/editor_e2e_lib.sh
source "$(dirname "$0")/../mazeplot/editor_e2e_lib.sh"
# shellcheck source=install_lib.sh
source "$(dirname "$0")/install_lib.sh"

prefix=$work/prefix
install_into "$build" "$prefix"
program_folder=$prefix/bin
printf '"16777215"\r\n"0"\r\n"255"\r\n"4"\r\n' >"$program_folder/color_codes.txt"
make_user_home
user_table=$user_home/.local/share/pixdeck/color_codes.txt

# Every name, size, time, mode and content under the program's folder.
folder_state() {
  (cd "$program_folder" && find . -printf '%p %s %T@ %m\n' | sort &&
    find . -type f -exec sha256sum {} + | sort)
}
folder_state >"$work/folder_before.txt"

convert -size 16x16 xc:white -fill red -draw 'point 3,0' "PNG24:$work/red.png"
convert -size 16x16 xc:white -fill red -draw 'point 3,0' -fill blue -draw 'point 5,7' \
  "PNG24:$work/blue.png"
# The lines Make Bin must give for those pictures, blue's replacement text being 9.
db_lines() { # row_of_blue (or none)
  local y
  printf 'DB        0,0,0,4,0,0,0,0,0,0,0,0,0,0,0,0\r\n'
  for y in $(seq 1 15); do
    if [ "$y" = "$1" ]; then
      printf 'DB        0,0,0,0,0,9,0,0,0,0,0,0,0,0,0,0\r\n'
    else
      printf 'DB        0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n'
    fi
  done
}
db_lines none >"$work/expected_red.txt"
db_lines 7 >"$work/expected_blue.txt"

put_picture() {
  xclip -selection clipboard -t image/png -i "$1"
  wait_for sh -c 'xclip -selection clipboard -t TARGETS -o | grep -q image/png' ||
    fail "xclip does not offer $1"
}

# Client-area centres of Form1's buttons, from its layout.
click_get() { click_at "$window" 165 41; }
click_make_bin() { click_at "$window" 146 107; }
click_cut() { click_at "$window" 89 299; }
click_add() { click_at "$window" 377 116; }

# Takes the picture, makes the DB lines and cuts them; the clipboard must then hold the file $2.
convert_picture() {
  put_picture "$1"
  click_get
  click_make_bin
  click_cut
  wait_for clipboard_holds "$2" ||
    fail "for $1 the clipboard holds: $(xclip -selection clipboard -o | head -c 300 | od -c | head -n 4)"
}

start_converter() {
  as_user "$program_folder/pixdeck" &
  program_pid=$!
  window=$(find_window '^Form1$')
  bring_up "$window"
  [ "$(readlink "/proc/$program_pid/exe")" = "$program_folder/pixdeck" ] ||
    fail "pixdeck runs from $(readlink "/proc/$program_pid/exe"), not from the prefix"
  [ "$(stat -c %U "/proc/$program_pid")" = "$user_name" ] || fail "pixdeck does not run as $user_name"
  check_window_class "$prefix/share/applications/pixdeck.desktop" "$window"
  check_window_icon "$prefix" "$window" pixdeck
}

close_converter() {
  "$close_window" "$window"
  wait_for_end "$program_pid"
  program_pid=
}

# First start: the default table is copied to the user's data folder before anything else.
start_converter
[ -f "$user_table" ] || fail "the first start made no $user_table"
cmp -s "$user_table" "$program_folder/color_codes.txt" ||
  fail "the user's table is not the default: $(od -c "$user_table" | head -n 4)"
convert_picture "$work/red.png" "$work/expected_red.txt"

# Blue is missing: its code goes to the table boxes, the user types 9 and adds the row.
put_picture "$work/blue.png"
click_get
click_make_bin
sleep 0.5
xdotool type --delay 50 9
click_add
click_make_bin
click_cut
wait_for clipboard_holds "$work/expected_blue.txt" ||
  fail "after adding blue the clipboard holds: $(xclip -selection clipboard -o | od -c | head -n 4)"
screenshot "$output/pixdeck_installed_e2e.png"
close_converter
printf '"16777215"\r\n"0"\r\n"255"\r\n"4"\r\n"16711680"\r\n"9"\r\n' >"$work/expected_table.txt"
cmp -s "$user_table" "$work/expected_table.txt" ||
  fail "closing saved this user table: $(od -c "$user_table" | head -n 6)"
[ "$(stat -c %U "$user_table")" = "$user_name" ] || fail "$user_table is not the user's"
folder_state | cmp -s - "$work/folder_before.txt" || fail "the program's folder changed:
$(folder_state | diff "$work/folder_before.txt" - || true)"

# A new default in the program's folder does not replace the user's table on the next start.
printf '"16777215"\r\n"5"\r\n' >"$program_folder/color_codes.txt"
folder_state >"$work/folder_before.txt"
start_converter
convert_picture "$work/blue.png" "$work/expected_blue.txt"
close_converter
cmp -s "$user_table" "$work/expected_table.txt" ||
  fail "the second start changed the user table: $(od -c "$user_table" | head -n 6)"
folder_state | cmp -s - "$work/folder_before.txt" || fail "the program's folder changed:
$(folder_state | diff "$work/folder_before.txt" - || true)"
echo "pixdeck installed e2e: passed"
