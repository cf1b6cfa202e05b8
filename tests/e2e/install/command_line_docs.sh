#!/usr/bin/env bash
# Installs the build folder into a temporary prefix and checks the manual page and the bash
# completion it installs for one program against that program's own --help: the manual lists
# every option and every way to call the program that --help shows, is dated by the release, not
# by the day of the build, and has the sections a manual needs; the completion offers every
# option, after each option the files of the kinds it takes, and refuses to be made from a table
# that names an option the program lacks.
# usage: command_line_docs.sh BUILD_FOLDER PROGRAM
set -euo pipefail

build=$1
program=$2
e2e_name="$program command line docs"
# shellcheck source=../e2e_lib.sh
source "$(dirname "$0")/../e2e_lib.sh"
# shellcheck source=install_lib.sh
source "$(dirname "$0")/install_lib.sh"
source_folder=$(cd "$(dirname "$0")/../../.." && pwd)

prefix=$work/prefix
install_into "$build" "$prefix"
help=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/$program" --help)
# Every option --help names: a long one anywhere in the text, a short one where it stands alone.
mapfile -t help_options < <(grep -oE -- '--[a-z][a-z-]*|(^| |\[|\()-[a-z]( |,|$)' <<<"$help" |
  grep -oE -- '--?[a-z][a-z-]*' | sort -u)
[ ${#help_options[@]} -ge 5 ] || fail "--help names only ${help_options[*]}"

# The manual page, as man shows it.
page=$prefix/share/man/man1/$program.1.gz
[ -f "$page" ] || fail "no manual page $page"
manual=$(MANWIDTH=400 MAN_KEEP_FORMATTING= man -l "$page" 2>"$work/man.err" | col -b) ||
  fail "man -l $page failed: $(cat "$work/man.err")"
[ ! -s "$work/man.err" ] || fail "man -l $page warned: $(cat "$work/man.err")"
for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" FILES EXAMPLES "SEE ALSO"; do
  grep -qx "$section" <<<"$manual" || fail "the manual page has no section $section"
done
for option in "${help_options[@]}"; do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" <<<"$manual" ||
    fail "the manual page does not list $option, which --help names"
done
# Each way to call the program under "Usage:" is a line of the synopsis.
synopsis=$(sed -n '/^SYNOPSIS$/,/^DESCRIPTION$/p' <<<"$manual" | tr -s ' ')
calls=0
while read -r call; do
  calls=$((calls + 1))
  grep -qF -- "$call" <<<"$synopsis" || fail "the synopsis lacks \"$call\": $synopsis"
done < <(awk -v program="$program" '
  /^Usage: / { sub(/^Usage: /, ""); line = $0; in_usage = 1; next }
  in_usage && /^        +[^ ]/ && index($0, program " ") != 8 { sub(/^ +/, " "); line = line $0; next }
  in_usage && /^ +[^ ]/ { print line; sub(/^ +/, ""); line = $0; next }
  in_usage { print line; exit }
' <<<"$help" | tr -s ' ')
[ "$calls" -ge 2 ] || fail "found $calls ways to call $program in --help"
# The page is dated by the release its metainfo names, not by the day it was built.
metainfo=$(find "$prefix/share/metainfo" -name "*.$program.metainfo.xml")
release=$(sed -nE 's/.*<release version="[^"]*" date="([0-9-]+)".*/\1/p' "$metainfo")
[ -n "$release" ] || fail "$metainfo names no release date"
page_date=$(zcat "$page" | sed -nE 's/^\.TH [^ ]+ "1" "([^"]+)".*/\1/p')
[ "$page_date" = "$(LC_ALL=C date -u -d "$release" '+%B %Y')" ] ||
  fail "the manual page is dated \"$page_date\", not by the release of $release"
# The exit codes the help's last line names stand in the manual with their meaning.
for code in 0 1 2; do
  sed -n '/^EXIT STATUS$/,/^FILES$/p' <<<"$manual" | grep -qE "^ +$code +[a-z]" ||
    fail "the manual's EXIT STATUS does not explain $code"
done

# The completion, run as bash runs it for a user who pressed Tab.
completion=$prefix/share/bash-completion/completions/$program
[ -f "$completion" ] || fail "no bash completion $completion"
[ -f /usr/share/bash-completion/bash_completion ] || fail "bash-completion is not installed"
# Prints what completing the words $@ (the last one being typed) offers, one a line.
complete_words() {
  (cd "$work/files" && bash -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    "_$(basename "$0")" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}"
  ' "$program" "$completion" "$@")
}
mkdir -p "$work/files/art"
touch "$work/files/"{hero.png,hero.bmp,level.inc,game.asm,map.tmx,notes.txt}

offered=$(complete_words "$program" -)
for option in "${help_options[@]}"; do
  grep -qx -- "$option" <<<"$offered" || fail "completing \"-\" does not offer $option: $offered"
done
[ "$(complete_words "$program" --he)" = "--help" ] || fail "completing --he: $(complete_words "$program" --he)"

# The words typed, then what completing the last one must offer, in order, one file a line.
case "$program" in
  mazeplot)
    cases=(
      "--check|art game.asm level.inc map.tmx"
      "--update|art game.asm level.inc"
      "--render level.inc -o|art game.asm hero.bmp hero.png level.inc map.tmx notes.txt"
      "--code --level|"
      "--code --eol|crlf lf"
      "--diff|art game.asm level.inc map.tmx"
      "|art game.asm level.inc map.tmx"
    )
    ;;
  pixdeck)
    cases=(
      "--convert|art hero.bmp hero.png"
      "--reverse|art game.asm level.inc"
      "--table|art game.asm hero.bmp hero.png level.inc map.tmx notes.txt"
      "--convert hero.png --label|"
      "--convert hero.png --eol|crlf lf"
      "|art hero.bmp hero.png"
    )
    ;;
esac
for row in "${cases[@]}"; do
  IFS=' ' read -r -a typed <<<"${row%%|*}"
  wanted=${row#*|}
  got=$(complete_words "$program" "${typed[@]}" "" | sort | paste -sd' ')
  [ "$got" = "$wanted" ] || fail "completing \"$program ${typed[*]} \" offers \"$got\", not \"$wanted\""
done

# A table that names an option --help does not show (with a value, for the files it takes) makes
# no completion: each table of the template in turn gets such a row.
for table in suffixes choices; do
  sed "s/^\( *\)local -A $table=(/&\n\1    [--no-such-option]=''/" \
    "$source_folder/man/$program.bash.in" >"$work/wrong.bash.in"
  grep -q -- '--no-such-option' "$work/wrong.bash.in" || fail "no wrong $table table was made"
  if bash "$source_folder/man/make_completion.sh" "$prefix/bin/$program" "$work/wrong.bash.in" \
    "$work/wrong" 2>"$work/make.err"; then
    fail "make_completion.sh took a $table table naming --no-such-option"
  fi
  grep -q -- '--no-such-option' "$work/make.err" || fail "make_completion.sh said: $(cat "$work/make.err")"
  [ ! -e "$work/wrong" ] || fail "make_completion.sh wrote a completion from a wrong $table table"
done
echo "$program command line docs: passed"
