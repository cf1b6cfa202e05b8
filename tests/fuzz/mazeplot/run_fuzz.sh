#!/usr/bin/env bash
# Runs a libFuzzer target for a short while from a fresh corpus of seeds; any finding fails.
# usage: run_fuzz.sh FUZZER SEED_MAKER DICTIONARY WORK_FOLDER SECONDS
set -euo pipefail
fuzzer=$1 seeds=$2 dict=$3 work=$4 seconds=$5
rm -rf "$work"
mkdir -p "$work/corpus"
"$seeds" "$work/corpus"
"$fuzzer" -max_total_time="$seconds" -max_len=16384 -timeout=10 -dict="$dict" \
  -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus"
