#!/usr/bin/env bash
# Every command line of mazeplot or pixdeck in the README's "Command line" section has its golden
# case, and every golden case that names an example still finds it there: a case is a folder
# under tests/golden/PROGRAM/ whose file `example` holds the command as the README writes it
# (without the comment after it), run through the shell by its test PROGRAM.cli.golden.FOLDER.
# usage: readme_examples_test.sh README GOLDEN_FOLDER
set -euo pipefail
readme=$1 golden=$2
# shellcheck source=readme_lib.sh
source "$(dirname "$0")/readme_lib.sh"
status=0
problem() {
  echo "README examples: $*" >&2
  status=1
}

# The lines that run mazeplot or pixdeck, each without its trailing comment and blanks.
mapfile -t examples < <(readme_command_lines |
  sed -E -e 's/[[:space:]]+#.*$//' -e 's/^[[:space:]]+//' -e 's/[[:space:]]+$//' |
  grep -E '^(mazeplot|pixdeck) ' || true)
[ ${#examples[@]} -gt 0 ] || problem "no command lines found in the Command line section of $readme"

# Every case with an example: its folder and its command.
declare -A case_of_example=()
while IFS= read -r -d '' file; do
  folder=${file%/example}
  command=$(sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' "$file")
  program=$(basename "$(dirname "$folder")")
  [ "${command%% *}" = "$program" ] ||
    problem "${folder#"$golden"/}: the example '$command' does not start with $program"
  if [ -n "${case_of_example[$command]:-}" ]; then
    problem "${folder#"$golden"/} and ${case_of_example[$command]} both run '$command'"
  fi
  case_of_example[$command]=${folder#"$golden"/}
done < <(find "$golden" -mindepth 3 -maxdepth 3 -name example -print0 | sort -z)

declare -A in_readme=()
for example in "${examples[@]}"; do
  in_readme[$example]=1
  [ -n "${case_of_example[$example]:-}" ] ||
    problem "the README example '$example' has no case: add a folder under $golden/${example%% *}/ with a file example holding that line, its inputs and expected_ files"
done
for command in "${!case_of_example[@]}"; do
  [ -n "${in_readme[$command]:-}" ] ||
    problem "${case_of_example[$command]} runs '$command', which the README's Command line section no longer shows"
done
[ "$status" -ne 0 ] || echo "README examples: ${#examples[@]} command lines, each with its case"
exit "$status"
