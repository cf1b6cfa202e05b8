#!/usr/bin/env bash
# Prints the glyph table of mazeplot/picture/sheet_font.cpp: the printable ASCII characters of
# DejaVu Sans Mono at 11 pixels, 7 x 13 pixels each, thresholded to one bit (ImageMagick).
# The table is kept in the source so that a sheet looks the same on every machine.
set -euo pipefail
font=${1:-DejaVu-Sans-Mono}
for code in $(seq 32 126); do
  char=$(printf "\\$(printf '%03o' "$code")")
  rows=$(convert -size 7x13 xc:white -font "$font" -pointsize 11 -fill black \
           -annotate +0+9 "$char" -threshold 60% -compress none pbm:- | tail -n +3 | tr -d ' \n')
  # the low line is too thin to survive the threshold: draw it on the row under the baseline
  [ "$code" = 95 ] && rows="$(printf '0%.0s' $(seq 1 70))1111111$(printf '0%.0s' $(seq 1 14))"
  values=()
  for r in $(seq 0 12); do
    values+=("0x$(printf '%02x' "$((2#${rows:$((r * 7)):7}))")")
  done
  shown=$char
  case $code in 92) shown='backslash' ;; esac
  echo "    {$(IFS=,; echo "${values[*]}" | sed 's/,/, /g')},  // $shown"
done
