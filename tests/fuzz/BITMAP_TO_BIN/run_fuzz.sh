#!/usr/bin/env bash
# Runs the table file fuzz target from fresh seeds in two passes: small inputs for most of the
# time, then inputs of up to 1 MB, whose shapes make a reader that is not linear in the size of
# the file time out. Any finding fails.
# usage: run_fuzz.sh FUZZER SEED_MAKER DICTIONARY WORK_FOLDER SECONDS_SMALL SECONDS_LARGE
set -euo pipefail
fuzzer=$1 seeds=$2 dict=$3 work=$4 seconds_small=$5 seconds_large=$6
rm -rf "$work"
mkdir -p "$work/small" "$work/large"
"$seeds" "$work/small" "$work/large"
"$fuzzer" -max_total_time="$seconds_small" -max_len=4096 -timeout=10 -dict="$dict" \
  -artifact_prefix="$work/" -print_final_stats=1 "$work/small"
# A linear read of 1 MB takes milliseconds even under the sanitizers; rows x blanks takes
# minutes, so a timeout of a few seconds tells the two apart on a loaded machine.
"$fuzzer" -max_total_time="$seconds_large" -max_len=1100000 -timeout=5 -dict="$dict" \
  -artifact_prefix="$work/" -print_final_stats=1 "$work/large"
