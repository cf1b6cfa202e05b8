#!/usr/bin/env bash
# Every file both command lines save is on the disk before it takes the old file's place: run
# under a probe that logs each sync and each rename, every rename's new file was synced before
# it, and a file written in place (a hard-linked one) only after its copy was synced.
# Arguments: the probe library, both programs, and the folders of an --update case of each.
set -euo pipefail
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
probe=$1 mazeplot=$2 pixdeck=$3 mazeplot_update=$4 pixdeck_update=$5
e2e_name=quillrun.cli.save_order
# shellcheck source=../e2e/e2e_lib.sh
source "$(dirname "$0")/../e2e/e2e_lib.sh"
cd "$work"
cp "$mazeplot_update"/game.asm "$mazeplot_update"/level2.inc .
cp "$pixdeck_update"/game.asm sprite_game.asm
cp "$pixdeck_update"/sprite.png .
cp "$pixdeck_update"/codes.txt color_codes.txt
log=$work/order.log

# saved COMMAND...: the command, run under the probe, ends with 0 and renames at least one file,
# each only after that file was synced.
saved() {
  : >"$log"
  SAVE_ORDER_LOG=$log LD_PRELOAD=$probe "$@" >/dev/null 2>"$work/err" ||
    fail "$* failed: $(cat "$work/err")"
  awk -v command="$*" '
    $1 == "sync" { synced[$2] = 1 }
    $1 == "rename" {
      renames++
      if (!($2 in synced)) { print command ": " $2 " took the place of " $3 " unsynced"; bad = 1 }
    }
    END {
      if (renames == 0) { print command ": renamed nothing, so the probe saw no save"; bad = 1 }
      exit bad
    }' "$log" || fail "$(cat "$log")"
}

saved "$mazeplot" --code level2.inc -o new.inc
saved "$mazeplot" --code level2.inc -o new.inc
saved "$mazeplot" --render level2.inc -o level.png
saved "$mazeplot" --tmx level2.inc -o map.tmx
saved "$mazeplot" --update game.asm --from level2.inc --level LEVEL_2
saved "$pixdeck" --convert sprite.png --table color_codes.txt -o sprite.inc
saved "$pixdeck" --reverse sprite.inc --table color_codes.txt -o back.png
saved "$pixdeck" --update sprite_game.asm --label HERO --convert sprite.png --table color_codes.txt

# A hard-linked file is written in place, after a copy of it reached the disk.
ln new.inc linked.inc
printf '; changed\n' >>new.inc
: >"$log"
SAVE_ORDER_LOG=$log LD_PRELOAD=$probe "$mazeplot" --code level2.inc -o new.inc ||
  fail "--code over a hard-linked file failed"
cmp -s new.inc linked.inc || fail "the hard link was split"
awk -v target="$work/new.inc" '
  $1 == "sync" && $2 ~ /-copy-/ { copy = NR }
  $1 == "sync" && $2 == target { if (!copy) { print "the file was written before its copy was synced"; exit 1 } done = 1 }
  END { if (!done) { print "the file written in place was not synced"; exit 1 } }' "$log" ||
  fail "$(cat "$log")"
echo "$e2e_name: passed"
