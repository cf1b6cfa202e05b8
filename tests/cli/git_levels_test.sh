#!/usr/bin/env bash
# Levels in a git repository set up as the README says: `git diff` shows the changed cells
# through the textconv, and two branches that change different cells of one row merge through
# the merge driver without a conflict, into a level nasm assembles with both changes.
# A Tiled map merges the same way, in its layer data.
# usage: git_levels_test.sh MAZEPLOT README LEVEL_FILE MAP
set -euo pipefail
mazeplot=$(realpath "$1") readme=$(realpath "$2") level=$(realpath "$3") map=$(realpath "$4")
e2e_name=mazeplot.cli.git_levels
# shellcheck source=../e2e/e2e_lib.sh
source "$(dirname "$0")/../e2e/e2e_lib.sh"
# shellcheck source=../readme/readme_lib.sh
source "$(dirname "$0")/../readme/readme_lib.sh"

# The program by its name, as the README's lines call it; git with no user settings.
mkdir "$work/bin" "$work/home"
ln -s "$mazeplot" "$work/bin/mazeplot"
export PATH="$work/bin:$PATH" HOME="$work/home" GIT_CONFIG_NOSYSTEM=1
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.invalid
export GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.invalid
unset DISPLAY WAYLAND_DISPLAY

attributes=$(readme_block gitattributes) || fail "the README shows no .gitattributes block"
mapfile -t settings < <(grep -E '^git config (diff|merge)\.mazeplot\.' "$readme")
[ "${#settings[@]}" -eq 2 ] || fail "the README shows ${#settings[@]} git config lines, not 2"

repo=$work/repo
mkdir -p "$repo/levels"
cd "$repo"
git init -q -b main
printf '%s\n' "$attributes" >.gitattributes
for line in "${settings[@]}"; do bash -c "$line" || fail "'$line' failed"; done
cp "$level" levels/level3.inc
cp "$map" levels/level3.tmx
git add . && git commit -qm base

# Sets the apple bits of row 6 of the level (line 6 of the file) to the byte list $2 in file $1.
apple_row_6() {
  sed -i "6s/DB\t[01b,]*/DB\t$2/" "$1"
}
# Sets the tile of column $1 in row 3 of the map's CSV layer data (line 39 of the file) to $2.
map_row_3() {
  awk -v column="$1" -v tile="$2" 'BEGIN { FS = OFS = "," } NR == 39 { $(column + 1) = tile } 1' \
    levels/level3.tmx >"$work/map" && cp "$work/map" levels/level3.tmx
}
# Two authors change different cells of row 6: an apple at column 1, and one at column 10; and
# of the map's row 3: an apple (tile 4) at column 5, and a mine (tile 5) at column 20.
git checkout -qb left
apple_row_6 levels/level3.inc '01000000b,00000000b,00000000b,00000000b,00000000b'
map_row_3 5 4
git commit -qam "apple at column 1"
git checkout -q main
git checkout -qb right
apple_row_6 levels/level3.inc '00000000b,00100000b,00000000b,00000000b,00000000b'
map_row_3 20 5
git commit -qam "apple at column 10"

# The diff shows the row of cells that changed, and the label's line as it was.
diff_text=$(git diff main left -- levels/level3.inc)
row_before=$(mazeplot --text "$level" | sed -n 7p)
[ "$row_before" = "........................................" ] || fail "row 6 of the fixture is '$row_before'"
grep -qx -- "-$row_before" <<<"$diff_text" || fail "git diff shows no old row 6: $diff_text"
grep -qx -- "+.a......................................" <<<"$diff_text" ||
  fail "git diff shows no row 6 with the apple: $diff_text"
[ "$(grep -c '^[-+][^-+]' <<<"$diff_text")" -eq 2 ] || fail "git diff shows more than row 6: $diff_text"

git checkout -q left
git merge -q --no-edit right || fail "the merge stopped: $(git status --short)"
[ -z "$(git status --porcelain)" ] || fail "the merge left changes: $(git status --short)"
mazeplot --text levels/level3.inc | sed -n 7p | grep -qx '.a........a.............................' ||
  fail "the merged row 6 is '$(mazeplot --text levels/level3.inc | sed -n 7p)'"
mazeplot --text levels/level3.tmx | sed -n 4p | grep -qx '.....a..............m...................' ||
  fail "the merged map's row 3 is '$(mazeplot --text levels/level3.tmx | sed -n 4p)'"

# What nasm makes of the merge is the level with both apples.
cp "$level" "$work/expected.inc"
apple_row_6 "$work/expected.inc" '01000000b,00100000b,00000000b,00000000b,00000000b'
nasm -f bin -o "$work/merged.bin" levels/level3.inc || fail "the merged level does not assemble"
nasm -f bin -o "$work/expected.bin" "$work/expected.inc"
cmp "$work/merged.bin" "$work/expected.bin" || fail "the merged level's bytes are not both changes'"
