#!/usr/bin/env bash
# Runs PROGRAM with the arguments help2man gives it and hands on what it prints, the further
# ways to call it under "Usage:" marked "or:" so that they all go into the manual's synopsis.
# usage: help_for_manual.sh PROGRAM ARGUMENT...
set -euo pipefail
program=$1
shift
name=$(basename "$program")
output=$(QT_QPA_PLATFORM=offscreen "$program" "$@")
# A usage line is "       NAME ..." under "Usage: NAME ..."; a line that goes on with more
# options of the same call is indented further and joins the line before it.
awk -v name="$name" '
  /^Usage: / { in_usage = 1; line = $0; next }
  in_usage && index($0, "       " name " ") == 1 {
    print line; line = "  or:  " substr($0, 8); next
  }
  in_usage && /^        +[^ ]/ { sub(/^ +/, " "); line = line $0; next }
  in_usage { print line; in_usage = 0 }
  { print }
  END { if (in_usage) print line }
' <<<"$output"
