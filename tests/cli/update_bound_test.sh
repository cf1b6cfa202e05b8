#!/usr/bin/env bash
# mazeplot --update that would make its target larger than a level file may be (16 MB): a compact
# block written as the editor writes it takes more lines, so the target near the bound would
# grow past it. The update is refused with the reason, exit 1, and the target stays as it was;
# the same target a little smaller is updated and opens again.
# usage: update_bound_test.sh MAZEPLOT
set -euo pipefail
mazeplot=$(realpath "$1")
e2e_name=mazeplot.cli.update_bound
# shellcheck source=../e2e/e2e_lib.sh
source "$(dirname "$0")/../e2e/e2e_lib.sh"
cd "$work"
run() { env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work" XDG_DATA_HOME="$work/data" "$mazeplot" "$@"; }

# The level LEVEL_1 with an apple in its first cell, as the editor writes it.
printf 'LEVEL_1 1\n' >paste.txt
run --code --paste paste.txt -o edited.inc
# A block of LEVEL_1 with one value a row, and a comment line that fills the file to `size`.
make_target() {
  local size=$1
  {
    echo "LEVEL_1:"
    for _ in $(seq 58); do echo "db 0,0,0,0,0"; done
    printf ';'
  } >game.asm
  local filler=$((size - $(stat -c %s game.asm) - 1))
  head -c "$filler" /dev/zero | tr '\0' 'x' >>game.asm
  echo >>game.asm
  [ "$(stat -c %s game.asm)" -eq "$size" ] || fail "the target is not $size bytes"
}

limit=$((16 * 1024 * 1024))
make_target $((limit - 100))
cp game.asm before.asm
expect 1 "^game\.asm: error: it would hold [0-9]+ bytes, more than the 16 MB a level file may hold, and could not be opened again; the file is as it was" \
  run --update game.asm --from edited.inc
cmp -s game.asm before.asm || fail "the refused update changed the target"

make_target $((limit - 10000))
run --update game.asm --from edited.inc || fail "the update of a target within the bound failed"
run --code --level LEVEL_1 game.asm -o again.inc || fail "the updated target does not open"
cmp -s again.inc edited.inc || fail "the updated target does not hold the level"
