#!/usr/bin/env bash
# Unsaved work outlives every end of the editor: painted cells are in the recovery copy in the
# state folder two seconds later, so that kill -9 and a killed X server leave them there;
# SIGTERM and SIGHUP end the editor as Escape does, keeping the level in last-level.inc and
# under a name of its own, and the recovery copy goes. nasm's bytes of each file show the cells.
# usage: recovery_e2e.sh MAZEPLOT OUTPUT_FOLDER
set -euo pipefail

mazeplot=$1
output=$2
e2e_name="mazeplot recovery e2e"
# shellcheck source=editor_e2e_lib.sh
source "$(dirname "$0")/editor_e2e_lib.sh"

data="$XDG_STATE_HOME/mazeplot"
opt_stone=(213 517)

click_cell() { # row column
  xdotool mousemove --window "$main_window" $(($2 * 16 + 8)) $(($1 * 16 + 8)) click 1
}

# Checks that nasm makes of a level file the field painted below: an apple in cell 1 and a
# stone in cell 40.
holds_the_painted_level() {
  nasm -f bin -o "$work/check.bin" "$1" || fail "nasm rejects $1"
  zeros() { printf '%0*d' $(($1 * 2)) 0; }
  local expected actual
  expected="80$(zeros 3)01$(zeros 140)$(zeros 4)01$(zeros 140)"
  actual=$(od -An -tx1 -v "$work/check.bin" | tr -d ' \n')
  [ "$actual" = "$expected" ] || fail "$1 does not hold the painted cells:
expected $expected
actual   $actual"
}

paint() {
  click_cell 1 0
  click_at "$main_window" "${opt_stone[@]}"
  click_cell 1 39
}

# kill -9: nothing of the editor runs at its end, and the level stood two seconds before.
start_editor "$mazeplot"
paint
sleep 2
killed=$program_pid
kill -KILL "$killed"
wait "$killed" 2>/dev/null || true
[ -s "$data/recovery-$killed.inc" ] || fail "kill -9 left no recovery copy: $(ls "$data" 2>&1)"
holds_the_painted_level "$data/recovery-$killed.inc"
[ ! -e "$data/last-level.inc" ] || fail "kill -9 left a last-level.inc, which only an end writes"

# SIGTERM, SIGHUP and SIGINT (Ctrl+C) end it as Escape does.
for signal in TERM HUP INT; do
  rm -f "$data"/last-level.inc "$data"/kept-*.inc
  start_editor "$mazeplot"
  paint
  kill -"$signal" "$program_pid"
  status=0
  wait "$program_pid" || status=$?
  [ "$status" -eq 0 ] || fail "SIG$signal ended the editor with status $status"
  holds_the_painted_level "$data/last-level.inc"
  kept=("$data"/kept-*.inc)
  [ "${#kept[@]}" -eq 1 ] && [ -s "${kept[0]}" ] || fail "SIG$signal kept no level of its own"
  holds_the_painted_level "${kept[0]}"
  [ ! -e "$data/recovery-$program_pid.inc" ] || fail "SIG$signal left the recovery copy behind"
done

# SIGTERM while the message box of a file that cannot be opened is up, before the event loop
# ran: the box goes and the editor ends.
start_editor "$mazeplot" "$work"
find_window '^mazeplot$' >/dev/null
kill -TERM "$program_pid"
wait_for sh -c "! kill -0 $program_pid" || fail "SIGTERM left the editor running behind its box"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "SIGTERM during the box ended the editor with status $status"

# A state folder that cannot be written (a file in its place): SIGTERM after a change in a file
# of three levels ends the editor with no box, the changed level beside the file, and standard
# error names where. A new level goes to the temporary folder.
for n in 1 2 3; do "$mazeplot" --code --label "LEVEL_$n" "$data/last-level.inc"; done >"$work/three.inc"
mv "$data" "$work/data-folder"
printf 'a file where the folder would be' >"$data"
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
for from in file new; do
  if [ "$from" = file ]; then
    start_editor "$mazeplot" "$work/three.inc" 2>"$work/stderr"
  else
    start_editor "$mazeplot" 2>"$work/stderr"
    click_cell 1 0
  fi
  click_at "$main_window" "${opt_stone[@]}"
  click_cell 5 5
  kill -TERM "$program_pid"
  wait_for sh -c "! kill -0 $program_pid" || fail "SIGTERM left the editor of $from waiting"
  status=0
  wait "$program_pid" || status=$?
  [ "$status" -eq 0 ] || fail "SIGTERM ended the editor of $from with status $status"
  if [ "$from" = file ]; then
    kept=("$work"/three.inc.kept-*.inc)
    counts="LEVEL_1: 1 apple, 0 mines, 2 stones"
  else
    kept=("$TMPDIR"/mazeplot-kept-*.inc)
    counts="LEVEL_: 1 apple, 0 mines, 1 stone"
  fi
  [ "${#kept[@]}" -eq 1 ] && [ -s "${kept[0]}" ] || fail "the $from's level was kept nowhere: $(cat "$work/stderr")"
  grep -qF "kept in \"${kept[0]}\"" "$work/stderr" ||
    fail "standard error does not name ${kept[0]}: $(cat "$work/stderr")"
  "$mazeplot" --check "${kept[0]}" >"$work/check.txt" || fail "--check refuses ${kept[0]}"
  grep -q ": $counts\$" "$work/check.txt" && grep -q ": 1 level," "$work/check.txt" ||
    fail "${kept[0]} holds: $(cat "$work/check.txt")"
done
rm -f "$data"
mv "$work/data-folder" "$data"
unset TMPDIR

# A killed X server: the editor's own server, killed two seconds after the painting.
displayfile="$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb_pid=$!
wait_for test -s "$displayfile" || fail "the second Xvfb did not start"
outer_display=$DISPLAY
export DISPLAY=":$(tr -d '[:space:]' <"$displayfile")"
start_editor "$mazeplot"
paint
sleep 0.3
screenshot "$output/recovery_e2e_painted.png"
sleep 2
kill -KILL "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
wait_for sh -c "! kill -0 $program_pid" || fail "the editor outlived its X server"
lost=$program_pid
wait "$lost" 2>/dev/null || true
export DISPLAY=$outer_display
[ -s "$data/recovery-$lost.inc" ] || fail "a killed X server left no recovery copy"
holds_the_painted_level "$data/recovery-$lost.inc"
echo "mazeplot recovery e2e: passed"
