#!/usr/bin/env bash
# mazeplot --tmx writes its map and the tileset's picture mazeplot-cells.png beside it, both or
# neither: a picture of that name that holds anything else, or a link of that name (to a file
# outside the folder, or to none), is refused and left as it is; a map that cannot be written
# leaves no picture behind; the picture of an earlier map is kept as it is.
# Arguments: the program and a level file.
set -euo pipefail
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
mazeplot=$1 level=$2
e2e_name=mazeplot.cli.map_picture
# shellcheck source=../e2e/e2e_lib.sh
source "$(dirname "$0")/../e2e/e2e_lib.sh"
cd "$work"

# A first map writes both files; a second one keeps the picture as it stands.
mkdir fresh
"$mazeplot" --tmx "$level" -o fresh/map.tmx || fail "--tmx into an empty folder failed"
[ -s fresh/map.tmx ] && [ -s fresh/mazeplot-cells.png ] || fail "--tmx wrote no map or picture"
cp fresh/mazeplot-cells.png ours.png
touch -d '2001-01-01' fresh/mazeplot-cells.png
"$mazeplot" --tmx "$level" -o fresh/second.tmj || fail "a second map beside the first failed"
[ -s fresh/second.tmj ] || fail "the second map was not written"
cmp -s fresh/mazeplot-cells.png ours.png || fail "the picture changed"
[ "$(stat -c %Y fresh/mazeplot-cells.png)" = "$(date -d '2001-01-01' +%s)" ] ||
  fail "an unchanged picture was written again"

# The user's own picture of that name stays, and no map is written.
mkdir mine
printf 'my picture' >mine/mazeplot-cells.png
expect 1 "Cannot save the picture \"$work/mine/mazeplot-cells.png\": a file of that name that holds another picture stands there" \
  "$mazeplot" --tmx "$level" -o mine/map.tmx
[ "$(cat mine/mazeplot-cells.png)" = 'my picture' ] || fail "the user's picture was replaced"
[ ! -e mine/map.tmx ] || fail "a map was written beside a picture that is not ours"

# A link of that name is never written through, to a file outside or to none.
mkdir linked
printf 'outside' >outside.png
ln -s ../outside.png linked/mazeplot-cells.png
expect 1 "a file of that name that holds another picture stands there" \
  "$mazeplot" --tmx "$level" -o linked/map.tmx
[ "$(cat outside.png)" = outside ] || fail "the picture was written through the link"
ln -sf ../nowhere.png linked/mazeplot-cells.png
expect 1 "a file of that name that holds another picture stands there" \
  "$mazeplot" --tmx "$level" -o linked/map.tmx
[ ! -e nowhere.png ] || fail "the picture was written through a link to no file"
[ ! -e linked/map.tmx ] || fail "a map was written beside a link"

# A map that cannot be written, found before anything is written or after the picture was.
mkdir folder_map
mkdir folder_map/map.tmx
expect 1 "Cannot save the level file \"$work/folder_map/map.tmx\": it is a directory, not a file" \
  "$mazeplot" --tmx "$level" -o folder_map/map.tmx
[ ! -e folder_map/mazeplot-cells.png ] || fail "a picture was written for a map that is a folder"
mkdir full
picture_blocks=$(( ($(stat -c %s ours.png) + 1023) / 1024 ))
expect 1 "Cannot save the level file \"$work/full/map.tmx\": File too large" \
  bash -c "ulimit -f $picture_blocks; exec \"$mazeplot\" --tmx \"$level\" -o full/map.tmx"
[ -z "$(ls -A full)" ] || fail "a failed map left $(ls -A full)"
echo "$e2e_name: passed"
