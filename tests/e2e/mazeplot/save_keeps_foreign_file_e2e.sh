#!/usr/bin/env bash
# A level opened from a file that holds more than one level's code (the game's own LEVEL_SEG
# source: two levels and the code after them) must not be cut down to one level by Ctrl+S:
# the editor is started as "mazeplot FILE", one cell is painted and Ctrl+S is pressed; the
# file must still hold the second level's label and the code line, whether the editor asked
# first or saved elsewhere.
# usage: save_keeps_foreign_file_e2e.sh MAZEPLOT
set -euo pipefail

mazeplot=$1
e2e_name="mazeplot save keeps foreign file e2e"
# shellcheck source=editor_e2e_lib.sh
source "$(dirname "$0")/editor_e2e_lib.sh"

# One empty level's rows: TAB TAB DB TAB and five groups of zeros, CR LF.
rows() {
  local i
  for i in $(seq 29); do printf '\t\tDB\t00000000b,00000000b,00000000b,00000000b,00000000b\r\n'; done
}
closing=";$(printf '|%.0s' $(seq 73))"
source_file="$work/levels.asm"
{
  printf 'segment LEVEL_SEG\r\n'
  printf 'LEVEL_1'; rows; printf '\r\n'; rows; printf '%s\r\n' "$closing"
  printf 'LEVEL_2'; rows; printf '\r\n'; rows; printf '%s\r\n' "$closing"
  printf 'segment CODE\r\n\tmov ax, LEVEL_SEG\r\n'
} >"$source_file"
cp "$source_file" "$work/levels.asm.orig"

start_editor "$mazeplot" "$source_file"
xdotool mousemove --window "$main_window" 72 72 click 1
sleep 0.3
bring_up "$main_window"
xdotool key --clearmodifiers ctrl+s
sleep 1
# A question or a save dialog is an acceptable answer: leave it unanswered and end.
if kill -0 "$program_pid" 2>/dev/null; then kill "$program_pid"; fi
wait "$program_pid" 2>/dev/null || true
program_pid=

grep -q 'LEVEL_2' "$source_file" ||
  fail "Ctrl+S wrote one level over $source_file: the second level is gone ($(stat -c %s "$source_file") of $(stat -c %s "$work/levels.asm.orig") bytes left)"
grep -q 'mov ax' "$source_file" || fail "Ctrl+S cut the code after the levels out of $source_file"
echo "$e2e_name: passed"
