#!/usr/bin/env bash
# A command line where writing fails, run with no display: a write past the file-size limit and
# a full standard output are reported with the file and the cause, exit 1, and leave every file
# as it was; an output that cannot be written as asked (a device, a FIFO, a label with a line
# break, more DB lines than are written) is written in place or refused. For pixdeck also:
# without --table it reads the table the window uses.
# Arguments: which program's cases to run (mazeplot or pixdeck), both programs, and a level
# file and a picture with its table to work on.
set -euo pipefail
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
which=$1 mazeplot=$2 pixdeck=$3 level=$4 picture=$5 table=$6
e2e_name=$which.cli.output_faults
source "$(dirname "$0")/../e2e/e2e_lib.sh"
cd "$work"

# A failed write keeps what the file held and leaves no temporary file behind.
expect_files_kept() {
  local file
  for file in old.inc old.png; do
    [ "$(cat "$file")" = kept ] || fail "a failed write changed $file"
  done
  local leftovers
  leftovers=$(find . -name '*.inc.*' -o -name '*.png.*' -o -name '*~')
  [ -z "$leftovers" ] || fail "a failed write left $leftovers"
}

# expect_through_fifo EXPECTED COMMAND...: the command, run with "-o pipe.png" where pipe.png is a
# FIFO that a reader drains, ends with 0; the reader gets the bytes of the file EXPECTED, and the
# FIFO is still a FIFO (a file renamed over it would break the pipe and leave the reader waiting).
expect_through_fifo() {
  local expected=$1 reader code=0
  shift
  rm -f pipe.png got
  mkfifo pipe.png
  timeout 20 cat pipe.png >got &
  reader=$!
  "$@" -o pipe.png 2>"$work/err" || code=$?
  if [ ! -p pipe.png ] || [ "$code" -ne 0 ]; then
    kill "$reader" 2>/dev/null || true
    [ -p pipe.png ] || fail "$* -o pipe.png replaced the FIFO with a file"
    fail "$* -o pipe.png ended with $code: $(cat "$work/err")"
  fi
  wait "$reader" || fail "$* -o pipe.png: the reader got no end of the data"
  cmp -s got "$expected" || fail "$* -o pipe.png: the reader got other bytes than $expected"
}

mazeplot_cases() {
  # A level code of 3.3 kB and a picture cannot be written under a 1 kB file-size limit.
  expect 1 "Cannot save the level file \"$work/old.inc\": File too large" \
    bash -c "ulimit -f 1; exec \"$mazeplot\" --code -o old.inc level.inc"
  expect 1 "Cannot save the picture \"$work/old.png\": File too large" \
    bash -c "ulimit -f 1; exec \"$mazeplot\" --render level.inc -o old.png"
  expect_files_kept
  expect 1 "Cannot write to the standard output: No space left on device" \
    bash -c "exec \"$mazeplot\" --code level.inc >/dev/full"
  expect 1 "Cannot write to the standard output: No space left on device" \
    bash -c "exec \"$mazeplot\" --render level.inc -o - >/dev/full"
  # "-o -" puts the picture on standard output, and it is the picture the file gets.
  "$mazeplot" --render level.inc -o - >stdout.png
  "$mazeplot" --render level.inc -o file.png
  cmp -s stdout.png file.png || fail "--render -o - wrote another picture than -o file.png"
  # A label with a line break would split the level code's first line: refused as a usage fault.
  local label
  for label in $'LEVEL_1\r\nLEVEL_2' $'LEVEL_1\n' $'LEVEL\xe2\x80\xa8_1'; do
    expect 2 "The label holds a line break" "$mazeplot" --code --label "$label" -o new.inc level.inc
    [ ! -e new.inc ] || fail "--code with a refused label wrote new.inc"
  done
  "$mazeplot" --code level.inc >code.inc
  expect_through_fifo code.inc "$mazeplot" --code level.inc
  expect_through_fifo file.png "$mazeplot" --render level.inc
}

pixdeck_cases() {
  # 16 tiles of DB lines are about 10 kB.
  convert -size 64x64 xc:white sheet.png
  expect 1 "Cannot save \"$work/old.inc\": File too large" \
    bash -c "ulimit -f 1; exec \"$pixdeck\" --convert --tiles sheet.png --table color_codes.txt -o old.inc"
  expect_files_kept
  # Each tile under Make Bin's 4 MB (256 texts of 15,000 bytes), but 100 of them together over
  # the 256 MB that --tiles writes at most: refused before the text takes the memory.
  convert -size 16x1600 xc:black tall_sheet.png
  printf '"0"\r\n"%s"\r\n' "$(printf 'x%.0s' $(seq 15000))" >long_texts.txt
  expect 1 "tall_sheet.png: the DB lines of the tiles would take more than 256 MB" \
    "$pixdeck" --convert --tiles tall_sheet.png --table long_texts.txt -o tiles.inc
  [ ! -e tiles.inc ] || fail "a refused --tiles wrote tiles.inc"
  expect 1 "Cannot write to the standard output: No space left on device" \
    bash -c "exec \"$pixdeck\" --convert sprite.png --table color_codes.txt >/dev/full"
  "$pixdeck" --convert sprite.png --table color_codes.txt >sprite.inc
  expect_through_fifo sprite.inc "$pixdeck" --convert sprite.png --table color_codes.txt
  "$pixdeck" --reverse sprite.inc --table color_codes.txt -o back.png
  expect_through_fifo back.png "$pixdeck" --reverse sprite.inc --table color_codes.txt

  # Without --table: color_codes.txt beside the program, as the window reads it.
  mkdir program
  cp "$pixdeck" program/pixdeck
  cp color_codes.txt program/
  program/pixdeck --convert sprite.png >default.inc 2>err || fail "default table: $(cat err)"
  "$pixdeck" --convert sprite.png --table color_codes.txt >named.inc
  cmp -s default.inc named.inc || fail "the default table gave other DB lines than --table"
  rm program/color_codes.txt
  expect 1 "Cannot read the colour code table \"$work/program/color_codes.txt\": No such file" \
    program/pixdeck --convert sprite.png
}

cp "$level" level.inc
cp "$picture" sprite.png
cp "$table" color_codes.txt
echo kept >old.inc
echo kept >old.png
"${which}_cases"
