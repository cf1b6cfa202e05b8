#!/usr/bin/env bash
# Runs the screenshot script against the built programs into a temporary folder and checks that
# it took every picture the README shows, each of its window's size.
# usage: screenshots_test.sh SOURCE_FOLDER BUILD_FOLDER
set -euo pipefail
source_folder=$1
build=$2
e2e_name="screenshots test"
# shellcheck source=../e2e/e2e_lib.sh
source "$source_folder/tests/e2e/e2e_lib.sh"
# shellcheck source=../e2e/install/install_lib.sh
source "$source_folder/tests/e2e/install/install_lib.sh"

BUILD_DIR=$build DOCS_DIR=$work/docs bash "$source_folder/tests/e2e/xvfb_session.sh" \
  bash "$source_folder/tools/screenshots.sh" --inside-xvfb >"$work/log" 2>&1 ||
  fail "screenshots.sh failed: $(cat "$work/log")"

# Every picture the README names, with the size of what it shows.
while read -r name size; do
  grep -q "(docs/$name)" "$source_folder/README.md" || fail "the README does not show $name"
  [ -f "$work/docs/$name" ] || fail "screenshots.sh made no $name"
  [ "$(png_size "$work/docs/$name")" = "$size" ] ||
    fail "$name is $(png_size "$work/docs/$name"), not $size"
done <<'SIZES'
mazeplot_main.png 780 546
mazeplot_output.png 519 307
mazeplot_load.png 519 297
pixdeck.png 474 376
pixdeck_missing.png 474 376
cell_pictures.png 312 72
SIZES
echo "screenshots test: passed"
