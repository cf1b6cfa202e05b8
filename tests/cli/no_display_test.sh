#!/usr/bin/env bash
# Started for its window where no display is named at all (no DISPLAY, WAYLAND_DISPLAY or
# QT_QPA_PLATFORM), or where DISPLAY names one that does not answer (a stale ssh -X session), a
# program says so and ends with 1 instead of aborting in the toolkit; it writes nothing. The
# editor is tried with and without a level file to open. So does a display the toolkit itself
# fails to open, whose message names the variable that named it.
# usage: no_display_test.sh PROGRAM_NAME PROGRAM [LEVEL_FILE]
set -euo pipefail
name=$1 program=$2 level=${3:-}
e2e_name=$name.cli.no_display
# shellcheck source=../e2e/e2e_lib.sh
source "$(dirname "$0")/../e2e/e2e_lib.sh"
cd "$work"
mkdir program home
cp "$program" "program/$name"
runs=("program/$name")
[ -z "$level" ] || runs+=("program/$name $level")
# A display number no X server here listens on, :99 when it is free, and one on the network
# whose port is closed.
number=99
while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
displays=("" ":$number" "localhost:$number.0")
for display in "${displays[@]}"; do
  for run in "${runs[@]}"; do
    status=0
    # shellcheck disable=SC2086 # the program and its argument, split on purpose
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${display:+DISPLAY=$display} \
      HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/home" \
      $run >out 2>err || status=$?
    [ "$status" -eq 1 ] || fail "$run with DISPLAY=$display ended with $status: $(cat err)"
    [ "$(wc -l <err)" -eq 1 ] && grep -q "^$name: there is no display to open the window on" err ||
      fail "$run with DISPLAY=$display said: $(cat err)"
    [ ! -s out ] || fail "$run with DISPLAY=$display wrote to the standard output: $(cat out)"
  done
done
# Names that pass the program's own check but that the toolkit then cannot open: a DISPLAY that
# is no display name, one in a form the check leaves to the toolkit, a Wayland display that is
# gone. The program runs from its build folder here, beside its windows' module.
toolkit_cases=("DISPLAY=not-a-display" "DISPLAY=unix:$work/gone" "WAYLAND_DISPLAY=gone-$$")
for case in "${toolkit_cases[@]}"; do
  variable=${case%%=*} display=${case#*=}
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$case" \
    HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/home" \
    "$program" >out 2>err || status=$?
  [ "$status" -eq 1 ] || fail "$case ended with $status: $(cat err)"
  expected="$name: there is no display to open the window on (the display \"$display\" that"
  expected+=" $variable names does not answer). Start it in a desktop session; the command line"
  expected+=" needs no display ($name --help)."
  [ "$(cat err)" = "$expected" ] || fail "$case said: $(cat err)"
  [ ! -s out ] || fail "$case wrote to the standard output: $(cat out)"
done
leftovers=$(find program home -mindepth 1 ! -name "$name")
[ -z "$leftovers" ] || fail "without a display the programs wrote $leftovers"
