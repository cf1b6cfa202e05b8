#!/usr/bin/env bash
# Every file both command lines save is on the disk before it takes the old file's place: run
# under a probe that logs each sync and each rename, every rename's new file was synced before
# it, and a file written in place (a hard-linked one) only after its copy was synced. What
# another program appends to an --update's target while its new text is made is kept: the
# update is refused.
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
# expect_kept PROGRAM TARGET COMMAND...: the command, while the probe appends a line to TARGET at
# its first sync, is refused with exit 1 and leaves TARGET as the other program left it.
expect_kept() {
  local program=$1 target=$2
  shift 2
  cp "$target" before
  printf '; written meanwhile\n' >>before
  SYNC_APPENDS_TO=$work/$target LD_PRELOAD=$probe \
    expect 1 "$target: error: the file changed while $program updated it; nothing was written, run the update again" "$@"
  cmp -s "$target" before || fail "$*: what another program wrote into $target meanwhile is lost"
  [ -z "$(find . -name ".$target.*")" ] || fail "$*: a new file was left beside $target"
}
cp "$mazeplot_update"/game.asm game.asm
expect_kept mazeplot game.asm "$mazeplot" --update game.asm --from level2.inc --level LEVEL_2
cp "$pixdeck_update"/game.asm sprite_game.asm
expect_kept pixdeck sprite_game.asm \
  "$pixdeck" --update sprite_game.asm --label HERO --convert sprite.png --table color_codes.txt
echo "$e2e_name: passed"
