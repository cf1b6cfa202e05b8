#!/usr/bin/env bash
# Runs a libFuzzer target from a fresh corpus, in one or more passes; any finding fails.
# usage: run_fuzz.sh FUZZER WORK_FOLDER [--dict FILE] [--seeds SEED_MAKER] [--seed FILE]...
#                    --pass SECONDS:MAX_LEN:TIMEOUT [--pass ...]
# Each pass runs over a corpus folder of its own, WORK_FOLDER/pass1, pass2, ...; SEED_MAKER is
# started with those folders as its arguments, and every --seed FILE is copied into each. A pass
# of large inputs with a short timeout tells a reader that is not linear in its input apart from
# one that is.
set -euo pipefail
fuzzer=$1 work=$2
shift 2
dict= seed_maker=
seeds=() passes=()
while [ $# -gt 0 ]; do
  case $1 in
    --dict) dict=$2 ;;
    --seeds) seed_maker=$2 ;;
    --seed) seeds+=("$2") ;;
    --pass) passes+=("$2") ;;
    *) echo "run_fuzz.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2
done
[ ${#passes[@]} -gt 0 ] || { echo "run_fuzz.sh: name at least one --pass" >&2; exit 2; }
dict_option=()
[ -z "$dict" ] || dict_option=(-dict="$dict")
rm -rf "$work"
corpora=()
for i in "${!passes[@]}"; do
  corpora+=("$work/pass$((i + 1))")
  mkdir -p "${corpora[$i]}"
  # Each seed under its number too, so that seeds of the same name from different folders stay.
  for s in "${!seeds[@]}"; do cp "${seeds[$s]}" "${corpora[$i]}/$s-$(basename "${seeds[$s]}")"; done
done
[ -z "$seed_maker" ] || "$seed_maker" "${corpora[@]}"
for i in "${!passes[@]}"; do
  IFS=: read -r seconds max_len timeout <<<"${passes[$i]}"
  "$fuzzer" -max_total_time="$seconds" -max_len="$max_len" -timeout="$timeout" \
    "${dict_option[@]}" -artifact_prefix="$work/" -print_final_stats=1 "${corpora[$i]}"
done
