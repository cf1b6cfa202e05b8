#!/usr/bin/env bash
# Where a command line's output may go: an output that is the file standard output already goes
# to (/dev/stdout, /dev/fd/1, /proc/self/fd/1 under ">>") is appended to, never replaced; file
# names that are no UTF-8 work for every input and for -o; a folder that takes no new file is
# named as the cause; with HOME unset no path shows as "//.local/...".
# Arguments: which program's cases to run (mazeplot or pixdeck), both programs, and a level
# file and a picture with its table to work on.
set -euo pipefail
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
which=$1 mazeplot=$2 pixdeck=$3 level=$4 picture=$5 table=$6
e2e_name=$which.cli.output_places
# shellcheck source=../e2e/e2e_lib.sh
source "$(dirname "$0")/../e2e/e2e_lib.sh"
cd "$work"
chmod 755 "$work"

# as_user COMMAND...: runs the command as an ordinary user, whom file permissions stop (root is
# never stopped by them).
as_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
  else
    "$@"
  fi
}

# expect_appended COMMAND...: three runs of the command, each with -o NAME >> sprites.inc for
# every name of standard output, leave the header and every output after it; so does a run with
# -o /dev/stderr 2>> sprites.inc.
expect_appended() {
  local name one
  "$@" -o - >one.out
  one=$(cat one.out)
  for name in /dev/stdout /dev/fd/1 /proc/self/fd/1; do
    printf '; header\n' >sprites.inc
    for _ in 1 2 3; do
      "$@" -o "$name" >>sprites.inc || fail "$* -o $name >> sprites.inc failed"
    done
    { printf '; header\n'; cat one.out one.out one.out; } >expected.inc
    cmp -s sprites.inc expected.inc ||
      fail "$* -o $name >> sprites.inc left $(wc -c <sprites.inc) bytes, not $(wc -c <expected.inc)"
  done
  [ -n "$one" ] || fail "$* wrote nothing"
  # The same for standard error: -o /dev/stderr 2>> appends there, never replacing the file.
  printf '; header\n' >sprites.inc
  "$@" -o /dev/stderr 2>>sprites.inc || fail "$* -o /dev/stderr 2>> sprites.inc failed"
  { printf '; header\n'; cat one.out; } >expected.inc
  cmp -s sprites.inc expected.inc || fail "$* -o /dev/stderr 2>> sprites.inc replaced the file"
}

# expect_locked_folder_named COMMAND...: -o into a writable file of a folder that takes no new
# file fails with 1, names the folder, and keeps the file.
expect_locked_folder_named() {
  mkdir -p locked
  echo kept >locked/out.inc
  chmod 666 locked/out.inc
  chmod 555 locked
  local code=0
  as_user "$@" -o locked/out.inc 2>err || code=$?
  chmod 755 locked
  [ "$code" -eq 1 ] || fail "$* -o locked/out.inc ended with $code"
  grep -qF "Cannot save the level file \"$work/locked/out.inc\": the folder \"$work/locked\" is not writable (Permission denied)." err ||
    grep -qF "Cannot save \"$work/locked/out.inc\": the folder \"$work/locked\" is not writable (Permission denied)." err ||
    fail "$* -o locked/out.inc said: $(cat err)"
  [ "$(cat locked/out.inc)" = kept ] || fail "a refused save changed locked/out.inc"
}

latin1=$'lat\xe9'

mazeplot_cases() {
  expect_appended "$mazeplot" --code level.inc

  cp level.inc "$latin1.inc"
  "$mazeplot" --check "$latin1.inc" >out 2>err || fail "--check of a Latin-1 name: $(cat err)"
  grep -q "^$latin1.inc:1: LEVEL_3: " out || fail "--check printed: $(cat out)"
  "$mazeplot" --code "$latin1.inc" -o "out$latin1.inc" || fail "--code -o a Latin-1 name failed"
  [ -f "out$latin1.inc" ] || fail "-o out$latin1.inc wrote $(ls)"
  "$mazeplot" --render "$latin1.inc" -o "$latin1.png" || fail "--render -o a Latin-1 name failed"
  [ -f "$latin1.png" ] || fail "-o $latin1.png wrote $(ls)"
  local code=0
  "$mazeplot" --check "no$latin1.inc" 2>err || code=$?
  [ "$code" -eq 1 ] && grep -q "\"$work/no$latin1.inc\": No such file" err ||
    fail "--check of a missing Latin-1 name said: $(cat err)"

  expect_locked_folder_named "$mazeplot" --code "$work/level.inc"
}

pixdeck_cases() {
  expect_appended "$pixdeck" --convert sprite.png --table color_codes.txt

  cp sprite.png "$latin1.png"
  cp color_codes.txt "$latin1.txt"
  "$pixdeck" --convert "$latin1.png" --table "$latin1.txt" -o "$latin1.inc" 2>err ||
    fail "--convert with Latin-1 names: $(cat err)"
  "$pixdeck" --convert sprite.png --table color_codes.txt >sprite.inc
  cmp -s "$latin1.inc" sprite.inc || fail "-o $latin1.inc did not get the DB lines"
  "$pixdeck" --reverse "$latin1.inc" --table "$latin1.txt" -o "$latin1-back.png" 2>err ||
    fail "--reverse with Latin-1 names: $(cat err)"
  [ -f "$latin1-back.png" ] || fail "-o $latin1-back.png wrote $(ls)"

  expect_locked_folder_named "$pixdeck" --convert "$work/sprite.png" --table "$work/color_codes.txt"

  # With HOME unset and the program's folder not writable, the table goes to a data folder
  # under "/", which an ordinary user cannot make (or finds without a table): the message shows
  # that folder with one slash in front.
  mkdir program
  cp "$pixdeck" program/pixdeck
  local code=0
  as_user env -u HOME -u XDG_DATA_HOME program/pixdeck --convert sprite.png 2>err || code=$?
  [ "$code" -eq 1 ] || fail "pixdeck with HOME unset ended with $code: $(cat err)"
  grep -q '"/\.local/share/pixdeck[/"]' err || fail "pixdeck with HOME unset said: $(cat err)"
  ! grep -q '//' err || fail "a path with HOME unset shows a doubled slash: $(cat err)"
}

cp "$level" level.inc
cp "$picture" sprite.png
cp "$table" color_codes.txt
chmod 644 level.inc sprite.png color_codes.txt
"${which}_cases"
