#!/usr/bin/env bash
# Tiled's own tools on the maps mazeplot writes: `tiled --export-map csv` reads them to the cells
# of the level, tmxrasterizer draws them as `mazeplot --render` draws the level, pixel for pixel,
# and maps that Tiled wrote from ours (TMX and JSON, and Tiled's own zlib and gzip data) read back
# to the same level code.
# usage: tiled_peer_test.sh MAZEPLOT GOLDEN_FOLDER
set -euo pipefail
mazeplot=$1 golden=$2
e2e_name=mazeplot.tiledmap.tiled_peer
# shellcheck source=../../e2e/e2e_lib.sh
source "$(dirname "$0")/../../e2e/e2e_lib.sh"
cd "$work"
mkdir home runtime ours tiled
chmod 700 runtime
# Tiled's tools need no display offscreen, and keep their settings in this home.
export QT_QPA_PLATFORM=offscreen HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
export XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data

# A level with every kind in many places: a label and 2 x 1160 random digits.
awk 'BEGIN { srand(21); printf "LEVEL_PEER\t\tDB\t";
             for (i = 0; i < 2320; i++) printf "%d%s", rand() < 0.3, (i % 40 == 39 ? "\n" : "") }' \
  >digits.txt
"$mazeplot" --code --paste digits.txt -o level.inc

# The kind of every cell as Tiled numbers our tiles (empty 0, stone 1, head 2, apple 3, mine 4).
tr -cd '01' <digits.txt | awk '{
    for (i = 1; i <= 1160; i++) {
      a = substr($0, i, 1); m = substr($0, 1160 + i, 1)
      id = (a == 1 && m == 1) ? 1 : (a == 1 ? 3 : (m == 1 ? 4 : 0))
      print (i == 441 ? 2 : id)
    } }' >expected_ids

for map in level.tmx level.tmj; do
  "$mazeplot" --tmx level.inc -o "ours/$map"
  [ -f ours/mazeplot-cells.png ] || fail "--tmx wrote no mazeplot-cells.png beside $map"

  tiled --export-map csv "ours/$map" "tiled/$map.csv" >tiled.log 2>&1 ||
    fail "tiled --export-map csv refused our $map: $(cat tiled.log)"
  tr -s ',\r\n' '\n\n\n' <"tiled/$map.csv" | sed '/^$/d' >tiled_ids
  cmp -s expected_ids tiled_ids || fail "Tiled read other cells from our $map"

  tmxrasterizer "ours/$map" "tiled/$map.png" >tiled.log 2>&1 ||
    fail "tmxrasterizer refused our $map: $(cat tiled.log)"
  "$mazeplot" --render level.inc -o rendered.png
  differing=$(compare -metric AE "tiled/$map.png" rendered.png null: 2>&1 || true)
  [ "$differing" = 0 ] || fail "tmxrasterizer of our $map differs from --render in $differing pixels"
done

# Maps Tiled itself wrote from ours read back to the same level: field and label.
"$mazeplot" --code level.inc -o want.inc
for from in level.tmx level.tmj; do
  for format in tmx json; do
    out=tiled/from_${from%.*}_${from##*.}.$format
    tiled --export-map "$format" "ours/$from" "$out" >tiled.log 2>&1 ||
      fail "tiled --export-map $format of our $from failed: $(cat tiled.log)"
    "$mazeplot" --code "$out" -o got.inc || fail "mazeplot could not read what Tiled wrote: $out"
    cmp -s want.inc got.inc || fail "$out, written by Tiled from our $from, reads as another level"
  done
done

# Tiled's own base64, zlib and gzip data: Tiled keeps a map's layer format when it saves it.
for case in map_base64/level3.tmj map_zlib/level3.tmx map_gzip/level3.json; do
  cp "$golden/$case" "tiled/in_${case##*/}"
  out=tiled/out_${case##*/}
  format=${case##*.}
  [ "$format" = tmx ] || format=json
  tiled --export-map "$format" "tiled/in_${case##*/}" "$out" >tiled.log 2>&1 ||
    fail "tiled --export-map of $case failed: $(cat tiled.log)"
  grep -q '"base64"' "$out" || grep -q 'encoding="base64"' "$out" ||
    fail "Tiled wrote $out without base64 data, so it shows nothing of our reader"
  "$mazeplot" --code "$out" -o got.inc || fail "mazeplot could not read what Tiled wrote: $out"
  cmp -s "$golden/${case%/*}/expected_stdout" got.inc || fail "$out reads as another level"
done

# A level written back into maps Tiled saved: only the tile data changes, and Tiled still reads
# the map, to the new field.
awk 'BEGIN { srand(7); printf "LEVEL_PEER\t\tDB\t";
             for (i = 0; i < 2320; i++) printf "%d%s", rand() < 0.3, (i % 40 == 39 ? "\n" : "") }' \
  >edited_digits.txt
"$mazeplot" --code --paste edited_digits.txt -o edited.inc
for saved in tiled/from_level_tmx.tmx tiled/from_level_tmx.json; do
  cp "$saved" before
  "$mazeplot" --update "$saved" --from edited.inc || fail "--update could not write into $saved"
  "$mazeplot" --code "$saved" -o got.inc
  cmp -s edited.inc got.inc || fail "$saved holds another level after --update"
  # Tiled writes CSV rows on lines of their own, and JSON data on one line.
  if [ "${saved##*.}" = tmx ]; then
    diff <(grep -v '^[0-9]' before) <(grep -v '^[0-9]' "$saved") >changed ||
      fail "--update changed $saved beyond its tile data: $(cat changed)"
  else
    diff <(grep -v '"data":\[' before) <(grep -v '"data":\[' "$saved") >changed ||
      fail "--update changed $saved beyond its tile data: $(cat changed)"
  fi
  tiled --export-map csv "$saved" "$saved.csv" >tiled.log 2>&1 ||
    fail "Tiled refused $saved after --update: $(cat tiled.log)"
done
