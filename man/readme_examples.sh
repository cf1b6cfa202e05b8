#!/usr/bin/env bash
# Prints the EXAMPLES section of PROGRAM's manual page, in help2man's include format, from the
# command examples of the README (each line of a sh block that starts with PROGRAM), so the
# manual shows exactly the examples the README shows and its tests run.
# usage: readme_examples.sh PROGRAM README
set -euo pipefail
program=$1
readme=$2
echo "[EXAMPLES]"
awk -v program="$program" '
  # roff takes a backslash as an escape and a leading dot or quote as a request.
  function roff(text) {
    gsub(/\\/, "\\e", text)
    gsub(/-/, "\\-", text)
    sub(/^[.'"'"']/, "\\\\\\&&", text)
    return text
  }
  /^```sh/ { in_block = 1; next }
  /^```/ { in_block = 0; next }
  in_block && index($0, program " ") == 1 {
    command = $0
    comment = ""
    at = index(command, " # ")
    if (at > 0) {
      comment = substr(command, at + 3)
      command = substr(command, 1, at - 1)
    }
    sub(/ +$/, "", command)
    print ".TP"
    print "\\fB" roff(command) "\\fR"
    if (comment != "") print roff(comment)
    found = 1
  }
  END { if (!found) { print "readme_examples: no example of " program > "/dev/stderr"; exit 1 } }
' "$readme"
