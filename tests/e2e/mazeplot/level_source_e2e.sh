#!/usr/bin/env bash
# A game's source of three levels in the running editor: started as "mazeplot FILE", Ctrl+Page
# Down moves to the second level, a click paints an apple in it, another program then changes
# the file around the blocks, and Ctrl+S answered Yes writes only the painted block back. Every
# byte outside that block is as the other program left it (the unpainted LF block among CR LF
# lines included), the block holds the painted level as `mazeplot --code --level` reads it and
# in the file's CR LF line ends, and nasm assembles the file before and after.
# usage: level_source_e2e.sh MAZEPLOT OUTPUT_FOLDER
set -euo pipefail

mazeplot=$1
output=$2
e2e_name="mazeplot level source e2e"
# shellcheck source=editor_e2e_lib.sh
source "$(dirname "$0")/editor_e2e_lib.sh"

closing=";$(printf '|%.0s' $(seq 73))"
zero_row='00000000b,00000000b,00000000b,00000000b,00000000b'

# One layer's 29 rows, all empty but row SPECIAL (1 to 29), which holds VALUES; EOL ends each.
layer() { # eol special values
  local row
  for row in $(seq 29); do
    if [ "$row" -eq "$2" ]; then printf '\t\tDB\t%s%s' "$3" "$1"; else printf '\t\tDB\t%s%s' "$zero_row" "$1"; fi
  done
}
# A level block as the editor writes it: the label on the first row's line, the apple layer,
# an empty line, the mine layer and the closing comment.
block() { # label eol apple_row apple_values mine_row mine_values
  printf '%s' "$1"
  layer "$2" "$3" "$4"
  printf '%s' "$2"
  layer "$2" "$5" "$6"
  printf '%s%s' "$closing" "$2"
}

# The game's source, made of parts kept as files: code and data around three levels, CR LF
# line ends but for the third level's block, which ends its lines with LF.
crlf=$'\r\n'
part() { printf '%s' "$2" >"$work/$1"; }
part edit_head $'; edited elsewhere\r\n'
part head "; a small game${crlf}bits 16${crlf}segment LEVEL_SEG${crlf}"
block LEVEL_1 "$crlf" 1 '10000000b,00000000b,00000000b,00000000b,00000000b' 0 '' >"$work/level_1"
part gap "$crlf"
block LEVEL_2 "$crlf" 0 '' 3 '00000000b,00000001b,00000000b,00000000b,00000000b' >"$work/level_2"
part middle "${crlf}table:${crlf}${crlf}		db 1,2,3${crlf}"
block LEVEL_3 $'\n' 0 '' 29 '00000000b,00000000b,00000000b,00000000b,00000001b' >"$work/level_3"
part tail "segment CODE${crlf}start:	mov ax, LEVEL_2${crlf}"
part edit_tail $'\tret\r\n'
parts() { (cd "$work" && cat "$@"); }
source_file="$work/game.asm"
parts head level_1 gap level_2 middle level_3 tail >"$source_file"
nasm -f bin -o "$work/before.bin" "$source_file" || fail "nasm rejects the game's source as made"

start_editor "$mazeplot" "$source_file"
xdotool key --clearmodifiers ctrl+Next
sleep 0.3
# Row 10, column 20 of the second level: an apple, the option the editor starts with.
xdotool mousemove --window "$main_window" $((20 * 16 + 8)) $((10 * 16 + 8)) click 1
sleep 0.3
screenshot "$output/level_source_e2e_painted.png"

# Another program adds a line above the levels and one to the code after them, in place.
parts edit_head head level_1 gap level_2 middle level_3 tail edit_tail >"$work/edited.asm"
cat "$work/edited.asm" >"$source_file"
touch -d "@$(($(date +%s) + 5))" "$source_file"

bring_up "$main_window"
xdotool key --clearmodifiers ctrl+s
question=$(find_window '^mazeplot$')
sleep 0.3
screenshot "$output/level_source_e2e_question.png"
bring_up "$question"
xdotool key Return # Yes, the default button
wait_for window_is_gone '^mazeplot$' || fail "the question of the changed file stayed open"
wait_for sh -c "! cmp -s '$source_file' '$work/edited.asm'" || fail "Ctrl+S answered Yes left the file as it was"
bring_up "$main_window"
sleep 0.3
screenshot "$output/level_source_e2e_saved.png"

# The bytes before and after the second level's block are the edited file's.
parts edit_head head level_1 gap >"$work/expected_before"
parts middle level_3 tail edit_tail >"$work/expected_after"
saved_size=$(stat -c %s "$source_file")
prefix_size=$(stat -c %s "$work/expected_before")
suffix_size=$(stat -c %s "$work/expected_after")
[ "$saved_size" -ge $((prefix_size + suffix_size)) ] || fail "the saved file has only $saved_size bytes"
cmp -s <(head -c "$prefix_size" "$source_file") "$work/expected_before" ||
  fail "Ctrl+S changed bytes before the painted block: $(cmp <(head -c "$prefix_size" "$source_file") "$work/expected_before" || true)"
cmp -s <(tail -c "$suffix_size" "$source_file") "$work/expected_after" ||
  fail "Ctrl+S changed bytes after the painted block: $(cmp <(tail -c "$suffix_size" "$source_file") "$work/expected_after" || true)"
block_size=$((saved_size - prefix_size - suffix_size))
tail -c +$((prefix_size + 1)) "$source_file" | head -c "$block_size" >"$work/saved_block"

# The block is the second level with the apple, in CR LF, as the command line writes it.
block LEVEL_2 "$crlf" 10 '00000000b,00000000b,00001000b,00000000b,00000000b' \
  3 '00000000b,00000001b,00000000b,00000000b,00000000b' >"$work/expected_block"
cmp -s "$work/saved_block" "$work/expected_block" ||
  fail "the saved block is not the second level with the painted apple:
$(diff <(tr -d '\r' <"$work/expected_block") <(tr -d '\r' <"$work/saved_block") || true)"
"$mazeplot" --code --level LEVEL_2 -o "$work/level_2.asm" "$source_file" ||
  fail "mazeplot --code --level LEVEL_2 fails on the saved file"
cmp -s "$work/saved_block" "$work/level_2.asm" ||
  fail "the saved block differs from what mazeplot --code --level LEVEL_2 reads in it"
nasm -f bin -o "$work/after.bin" "$source_file" || fail "nasm rejects the saved file"
cmp -s "$work/before.bin" "$work/after.bin" && fail "nasm's bytes of the saved file are those of the file as made"

bring_up "$main_window"
xdotool key Escape
wait_for sh -c "! kill -0 $program_pid" || fail "Escape did not end the editor"
wait "$program_pid" || fail "the editor ended with status $?"
program_pid=
echo "$e2e_name: passed"
