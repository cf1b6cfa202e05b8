#!/usr/bin/env bash
# The README's Makefile and its nasm example, taken from the README itself, build a small game:
# a game.asm that includes its levels in LEVEL_SEG and a sprite, two level files, a 16 x 16
# picture and a colour code table, with the programs installed into a .local/ that the README's
# PATH line puts on PATH. make builds game.bin first and nasm's bytes are the levels and the
# sprite's values; a second make does nothing; a changed level remakes only what depends on it;
# a colour the table lacks stops make, leaves the sprite's lines and game.bin as they were, and
# stops it again on the next run; the programs named through MAZEPLOT and PIXDECK need no PATH.
# usage: readme_makefile_test.sh README BUILD_FOLDER MAKE_LEVEL_BLOCK
set -euo pipefail
readme=$1 build=$2 make_level_block=$3
e2e_name="README Makefile"
# shellcheck source=../e2e/e2e_lib.sh
source "$(dirname "$0")/../e2e/e2e_lib.sh"
# shellcheck source=../e2e/install/install_lib.sh
source "$(dirname "$0")/../e2e/install/install_lib.sh"
# shellcheck source=readme_lib.sh
source "$(dirname "$0")/readme_lib.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# The programs installed where the README's PATH line expects this folder, in a home of its own.
home=$work/home
tools=$home/quillrun-tools/.local
install_into "$build" "$tools"
path_line=$(readme_command_lines | grep '^export PATH=') ||
  fail "the Command line section shows no line that puts the programs on PATH"
path_line=${path_line%%$'\n'*}
programs_path=$(HOME=$home bash -c "$path_line"' && printf %s "$PATH"')
for program in mazeplot pixdeck; do
  [ "$(PATH=$programs_path command -v "$program")" = "$tools/bin/$program" ] ||
    fail "after '$path_line', $program is '$(PATH=$programs_path command -v "$program")'"
done

game=$work/game
mkdir -p "$game/levels" "$game/art"
cd "$game"
readme_block make >Makefile || fail "the README has no make block"
[ -s Makefile ] || fail "the README's make block is empty"
"$make_level_block" 1 LEVEL_1 >levels/level1.inc
"$make_level_block" 2 LEVEL_2 >levels/level2.inc
# White, pure red, pure blue and pure green stand for 0, 1, 2 and 3.
printf '"16777215"\r\n"0"\r\n"255"\r\n"1"\r\n"16711680"\r\n"2"\r\n"65280"\r\n"3"\r\n' \
  >color_codes.txt
convert -size 16x16 xc:white -fill red -draw 'point 3,0' -fill blue -draw 'point 5,7' \
  -fill lime -draw 'point 15,15' "PNG24:art/hero.png"
cat >game.asm <<'ASM'
; Where the levels and the sprite are, then the levels in their segment and the sprite in its own.
        dw LEVEL_1, LEVEL_2, hero
segment LEVEL_SEG
%include "build/levels.inc"
segment SPRITE_SEG
hero:
%include "build/hero.inc"
ASM

# The bytes nasm makes of one level file alone.
level_bytes() {
  nasm -f bin -o "$work/level.bin" "$1" || fail "nasm rejects $1"
  od -An -tx1 -v "$work/level.bin" | tr -d ' \n'
}
# The sprite's 256 values: 0 but for the pixels at (3, 0), (5, 7) and (15, 15), and a fourth
# value $1 at the pixel (6, 9) when given.
sprite_bytes() {
  local i
  for i in $(seq 0 255); do
    case $i in
      3) printf 01 ;;
      117) printf 02 ;;
      150) printf '%02x' "${1:-0}" ;;
      255) printf 03 ;;
      *) printf 00 ;;
    esac
  done
}
# game.bin: the three addresses (the code is 6 bytes, and nasm's bin format starts each segment
# at a multiple of 4: the levels at 8, the sprite at 8 + 2 x 290 = 588), 2 bytes of padding, the
# two levels and the sprite.
expected_game() {
  echo "08002a014c020000$(level_bytes levels/level1.inc)$(level_bytes levels/level2.inc)$(sprite_bytes "${1:-}")"
}
game_bytes() {
  od -An -tx1 -v game.bin | tr -d ' \n'
}
# make with the programs on PATH; its output in $work/make.log.
run_make() {
  PATH=$programs_path make "$@" >"$work/make.log" 2>&1
}

run_make || fail "make failed: $(cat "$work/make.log")"
[ -f game.bin ] || fail "make made no game.bin; it said: $(cat "$work/make.log")"
[ "$(game_bytes)" = "$(expected_game)" ] ||
  fail "game.bin is not the levels and the sprite: $(game_bytes | head -c 120)..."
grep -q 'levels/level1.inc:1: LEVEL_1: ' "$work/make.log" ||
  fail "make did not check the levels: $(cat "$work/make.log")"

# Nothing changed: nothing to do.
stamp=$(stat -c %y game.bin build/*.inc)
run_make || fail "the second make failed: $(cat "$work/make.log")"
[ "$(stat -c %y game.bin build/*.inc)" = "$stamp" ] || fail "a second make built its targets again"
PATH=$programs_path make -q || fail "make -q says game.bin is out of date"

# A changed level: the levels and game.bin again, the sprite not.
"$make_level_block" 3 LEVEL_2 >levels/level2.inc
sprite_stamp=$(stat -c %y build/hero.inc)
run_make || fail "make after a changed level failed: $(cat "$work/make.log")"
[ "$(game_bytes)" = "$(expected_game)" ] || fail "game.bin does not hold the changed level"
[ "$(stat -c %y build/hero.inc)" = "$sprite_stamp" ] || fail "a changed level converted the sprite"

# A colour the table lacks: make stops, and stops again next time, leaving everything as it was.
cp build/hero.inc "$work/hero_before.inc"
cp game.bin "$work/game_before.bin"
convert art/hero.png -fill '#050301' -draw 'point 6,9' "PNG24:art/hero.png"
for attempt in 1 2; do
  if run_make; then fail "make succeeded (run $attempt) with a colour missing from the table"; fi
  grep -q 'art/hero.png: pixel (6, 9) has colour 66309 ' "$work/make.log" ||
    fail "make (run $attempt) did not say which colour is missing: $(cat "$work/make.log")"
  cmp -s build/hero.inc "$work/hero_before.inc" || fail "the failed conversion changed build/hero.inc"
  cmp -s game.bin "$work/game_before.bin" || fail "the failed conversion changed game.bin"
done
printf '"66309"\r\n"4"\r\n' >>color_codes.txt
run_make || fail "make after adding the colour failed: $(cat "$work/make.log")"
[ "$(game_bytes)" = "$(expected_game 4)" ] || fail "game.bin does not hold the added colour's value"

# The programs named on make's command line, with neither on PATH.
rm -rf build game.bin
PATH=/usr/bin:/bin make MAZEPLOT="$tools/bin/mazeplot" PIXDECK="$tools/bin/pixdeck" \
  >"$work/make.log" 2>&1 || fail "make with MAZEPLOT and PIXDECK failed: $(cat "$work/make.log")"
[ "$(game_bytes)" = "$(expected_game 4)" ] || fail "make with MAZEPLOT and PIXDECK made another game.bin"

# The README's nasm example: a level file included in LEVEL_SEG is its 290 bytes.
mkdir "$work/nasm_example"
cd "$work/nasm_example"
mkdir levels
cp "$game/levels/level1.inc" levels/level1.inc
readme_block nasm >example.asm || fail "the README has no nasm block"
nasm -f bin -o example.bin example.asm || fail "nasm rejects the README's nasm example"
[ "$(od -An -tx1 -v example.bin | tr -d ' \n')" = "$(level_bytes levels/level1.inc)" ] ||
  fail "the README's nasm example does not assemble to the level's bytes"
[ "$(stat -c %s example.bin)" = 290 ] || fail "a level is $(stat -c %s example.bin) bytes, not 290"
echo "README Makefile: passed"
