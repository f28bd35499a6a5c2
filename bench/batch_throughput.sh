#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the real kelvamor-calc --batch on 10^6 generated lines (the lines of the in-process
# batch benchmark) and prints seconds per million lines.
#
#   bench/batch_throughput.sh [BUILD_DIR]     BUILD_DIR defaults to build/bench (Release)
#
# KELVAMOR_BATCH_LINES changes the count of lines. Uses hyperfine when installed
# (apt-get install hyperfine), /usr/bin/time otherwise. Then, in the same run, the
# in-process figures for the same lines: the recalculations alone, the I/O alone, and
# RunBatch on files with and without the input tied to the output.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
count=${KELVAMOR_BATCH_LINES:-1000000}

cmake --build "$build" --target kelvamor-calc kelvamor_batch_lines kelvamor_bench >/dev/null
calc=$build/cli/kelvamor-calc
make_lines=$build/bench/kelvamor_batch_lines

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_lines" "$count" >"$work/lines.tsv"
echo "input: $count lines, $(wc -c <"$work/lines.tsv") bytes"

# The input holds a few lines with seven fields, so the exit status is 2 by design.
run="'$calc' --batch <'$work/lines.tsv' >/dev/null"
if command -v hyperfine >/dev/null; then
  hyperfine --ignore-failure --warmup 1 --runs 5 --export-csv "$work/times.csv" "$run"
  # CSV: command,mean,stddev,median,user,system,min,max (seconds)
  median=$(awk -F, 'NR == 2 { print $(NF - 4) }' "$work/times.csv")
  cpu=$(awk -F, 'NR == 2 { print $(NF - 3) + $(NF - 2) }' "$work/times.csv")
else
  status=0
  /usr/bin/time -f '%e %U %S' -o "$work/time.txt" bash -c "$run" || status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 2 ] || exit "$status"
  median=$(tail -n 1 "$work/time.txt" | awk '{ print $1 }')
  cpu=$(tail -n 1 "$work/time.txt" | awk '{ print $2 + $3 }')
fi
# Wall time suffers most from other load on a shared machine; user + system time less.
awk -v s="$median" -v c="$cpu" -v n="$count" 'BEGIN {
  printf "kelvamor-calc --batch, per million lines: %.3f s wall (median), %.3f s user + system\n",
         s * 1e6 / n, c * 1e6 / n }'

"$build/bench/kelvamor_bench" --benchmark_filter='BM_Batch_(RecalcOnly|IoOnly|RunBatch_File)'
