#!/usr/bin/env bash
# Installs the build folder into a temporary prefix and drives the installed editor, not the
# build tree's, in the running X server: a click paints an apple, Generate and Cut put the level
# code on the clipboard, and nasm assembles it to the 290 bytes of that field. Then the editor is
# started as a desktop would start it for a level file, through its desktop entry's Exec line,
# and generates that file's level code again.
# usage: mazeplot_installed_e2e.sh BUILD_FOLDER MAKE_LEVEL_BLOCK OUTPUT_FOLDER
set -euo pipefail

build=$1
make_level_block=$2
output=$3
e2e_name="mazeplot installed e2e"
# shellcheck source=../mazeplot/editor_e2e_lib.sh
source "$(dirname "$0")/../mazeplot/editor_e2e_lib.sh"
# shellcheck source=install_lib.sh
source "$(dirname "$0")/install_lib.sh"

prefix=$work/prefix
install_into "$build" "$prefix"
# The prefix alone: the build folder is out of reach from here on.
cd "$work"
start_editor "$prefix/bin/mazeplot"
[ "$(readlink "/proc/$program_pid/exe")" = "$prefix/bin/mazeplot" ] ||
  fail "the editor runs from $(readlink "/proc/$program_pid/exe"), not from the prefix"
check_window_class "$prefix/share/applications/mazeplot.desktop" "$main_window"
check_window_icon "$prefix" "$main_window" mazeplot

# Apple is chosen at start; cell 1 (row 1, column 0) is at 8, 24 of the client area.
click_at "$main_window" 8 24
# Generates the level code and cuts it into the file $1.
generate_and_cut() {
  click_at "$main_window" 717 58
  output_window=$(find_window '^The Level Code$')
  bring_up "$output_window"
  sleep 0.3
  screenshot "$output/mazeplot_installed_e2e.png"
  click_at "$output_window" 34 289
  wait_for sh -c '[ -n "$(xclip -selection clipboard -o)" ]' || fail "Cut put nothing on the clipboard"
  xclip -selection clipboard -o >"$1"
}
generate_and_cut "$work/code.asm"
nasm -f bin -o "$work/code.bin" "$work/code.asm" || fail "nasm rejects the level code"
expected="80$(printf '0%.0s' $(seq 578))"
actual=$(od -An -tx1 -v "$work/code.bin" | tr -d ' \n')
[ "$actual" = "$expected" ] || fail "nasm made $actual, not an apple in cell 1 alone"

end_editor() {
  bring_up "$main_window"
  xdotool key Escape
  wait_for_end "$program_pid"
  program_pid=
}
end_editor

# The desktop entry's Exec line with %f standing for the file, found on the prefix's PATH.
"$make_level_block" 20261222 LEVEL_7 >"$work/level 7.inc"
exec_line=$(desktop_value "$prefix/share/applications/mazeplot.desktop" Exec)
read -r -a command <<<"$exec_line"
for i in "${!command[@]}"; do
  [ "${command[$i]}" = %f ] && command[i]="$work/level 7.inc"
done
[ "${command[*]}" != "$exec_line" ] || fail "Exec=$exec_line takes no file"
PATH=$prefix/bin:$PATH "${command[@]}" &
program_pid=$!
main_window=$(find_window '^Level Editor for Quillrun   version 1\.0$')
bring_up "$main_window"
[ "$(readlink "/proc/$program_pid/exe")" = "$prefix/bin/mazeplot" ] ||
  fail "Exec=$exec_line started $(readlink "/proc/$program_pid/exe"), not the prefix's editor"
generate_and_cut "$work/again.inc"
cmp -s "$work/again.inc" "$work/level 7.inc" ||
  fail "the level opened through the desktop entry generates other code: $(cmp "$work/again.inc" "$work/level 7.inc")"
end_editor
echo "mazeplot installed e2e: passed"
