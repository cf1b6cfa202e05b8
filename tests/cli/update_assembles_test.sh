#!/usr/bin/env bash
# pixdeck --update of a sprite inside a small game source: nasm assembles the source before and
# after, the text differs in the sprite's 16 lines only, and the program's bytes differ only in
# the sprite's 256 bytes, which are those of the picture; the same update again writes nothing.
# usage: update_assembles_test.sh PIXDECK CASE_FOLDER SPRITE_BYTES
set -euo pipefail
pixdeck=$(realpath "$1") case_folder=$(realpath "$2") sprite_bytes=$(realpath "$3")
e2e_name=pixdeck.cli.update_assembles
# shellcheck source=../e2e/e2e_lib.sh
source "$(dirname "$0")/../e2e/e2e_lib.sh"
cd "$work"
cp "$case_folder/game.asm" "$case_folder/sprite.png" "$case_folder/codes.txt" .
cp game.asm game.before
nasm -f bin -o before.bin game.asm || fail "the game source does not assemble before the update"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" XDG_DATA_HOME="$work/data" \
  "$pixdeck" --update game.asm --label HERO --convert sprite.png --table codes.txt ||
  fail "the update failed"
nasm -f bin -o after.bin game.asm || fail "the game source does not assemble after the update"

# One hunk: the 16 DB lines under the label, changed; nothing added, nothing removed.
changes=$(diff game.before game.asm | grep -c '^[<>]' || true)
[ "$changes" -eq 32 ] || fail "the update changed $changes lines of text, not the sprite's 16"
[ "$(diff game.before game.asm | grep -c '^[0-9]')" -eq 1 ] || fail "the text changed in several places"

size=$(stat -c %s before.bin)
[ "$size" -eq "$(stat -c %s after.bin)" ] || fail "the program's size changed"
# The sprite stands before ENEMY's 3 bytes, at the end of the program.
sprite_start=$((size - 3 - 256))
cmp -n "$sprite_start" before.bin after.bin || fail "bytes before the sprite changed"
cmp -i $((size - 3)) before.bin after.bin || fail "bytes after the sprite changed"
expected=$(tr -cd '0-9a-fA-F' <"$sprite_bytes" | tr 'A-F' 'a-f')
got=$(tail -c $((256 + 3)) after.bin | head -c 256 | od -An -tx1 -v | tr -d ' \n')
[ "$got" = "$expected" ] || fail "the sprite's bytes are not the picture's: $got"
! cmp -s before.bin after.bin || fail "the update left the sprite as it was"

# The same update again changes no byte: the file is not written at all, so its inode and its
# time stay and make redoes nothing.
touch -d '2001-02-03 04:05:06' game.asm
before_stamp=$(stat -c '%i %y' game.asm)
cp game.asm game.updated
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" XDG_DATA_HOME="$work/data" \
  "$pixdeck" --update game.asm --label HERO --convert sprite.png --table codes.txt ||
  fail "the second update failed"
cmp -s game.updated game.asm || fail "the second update changed the text"
[ "$(stat -c '%i %y' game.asm)" = "$before_stamp" ] ||
  fail "the second update wrote the file: $(stat -c '%i %y' game.asm), was $before_stamp"
