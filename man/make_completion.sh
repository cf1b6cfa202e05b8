#!/usr/bin/env bash
# Writes PROGRAM's bash completion from TEMPLATE and the program's own --help text: every option
# the text names (--name, or -x for a short one) goes in as @OPTIONS@, and those it shows with a
# value after them (--table FILE, -o OUT) as @VALUE_OPTIONS@. The template's own tables of the
# files each option takes must name only options of that text, or nothing is written.
# usage: make_completion.sh PROGRAM TEMPLATE OUTPUT
set -euo pipefail
program=$1
template=$2
output=$3

help=$(QT_QPA_PLATFORM=offscreen "$program" --help)
# An option stands after a blank, a bracket, a parenthesis or a bar, never inside a word
# ("top-left", "mazeplot-cells.png").
option='(^|[][ (|,])--?[a-zA-Z][a-zA-Z-]*'
options=$(grep -oE "$option" <<<"$help" | sed -E 's/^[][ (|,]//' | sort -u | paste -sd' ')
value_options=$(grep -oE "$option [A-Z][A-Z.]*" <<<"$help" | sed -E 's/^[][ (|,]//; s/ .*//' |
  sort -u | paste -sd' ')
[ -n "$options" ] || { echo "make_completion: $program --help names no option" >&2; exit 1; }

# The keys of one of the template's tables, "local -A NAME=(" up to its ")": "[--option]=..." lines.
table_keys() {
  sed -n "/^ *local -A $1=(/,/^ *)/p" "$template" | sed -nE 's/^ *\[(--?[a-zA-Z][a-zA-Z-]*)\]=.*/\1/p'
}
# The files an option takes are for options with a value; its choice of words, for any option.
check_keys() { # TABLE WHAT_IT_MUST_BE LIST
  local named
  for named in $(table_keys "$1"); do
    case " $3 " in
      *" $named "*) ;;
      *)
        echo "make_completion: $template names $named, which $program --help shows as no $2" >&2
        exit 1
        ;;
    esac
  done
}
check_keys suffixes "option with a value" "$value_options"
check_keys choices option "$options"

sed -e "s/@OPTIONS@/$options/" -e "s/@VALUE_OPTIONS@/$value_options/" "$template" >"$output.new"
mv "$output.new" "$output"
