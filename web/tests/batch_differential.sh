#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kelvamor-calc under Node, byte for byte:
#   1. the reference test's batch part (tests/reference/differential_test.py --only batch)
#      with --calc running the Node build; its probes are the native build's
#   2. web/tests/batch_compare.py: the Node build against the native kelvamor-calc on the
#      reference sessions of several seeds, edge inputs, single-use options, failed streams
#   3. both on 10^6 generated lines (bench/make_batch_lines.cpp): output and exit status,
#      as they are and with --unit kgcm, whose 2 x 10^6 full-precision numbers come from
#      std::to_chars natively and from frontend/shortest_decimal.h under Node
#
#   web/tests/batch_differential.sh [SITE_DIR [NATIVE_BUILD]]
#
# SITE_DIR defaults to build/web (scripts/web builds it), NATIVE_BUILD to build/dev, an x87
# build with tests and benchmarks; the native programs are built there first.
# KELVAMOR_WEB_DIFF_LINES changes the count of generated lines.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
site=$(cd "${1:-$root/build/web}" && pwd)
native=$(cd "${2:-$root/build/dev}" && pwd)
count=${KELVAMOR_WEB_DIFF_LINES:-1000000}

cmake --build "$native" -j 2 --target kelvamor-calc kelvamor_fpatan_probe kelvamor_feldwert_probe \
  kelvamor_format_probe kelvamor_operations_probe kelvamor_batch_lines >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The reference test and the comparison start a program by its path: this one runs Node.
calc=$work/kelvamor-calc.node
printf '#!/bin/sh\nexec node %s "$@"\n' "'${site//\'/\'\\\'\'}/kelvamor-calc.mjs'" >"$calc"
chmod +x "$calc"

echo "== reference test, batch part, on Node"
probes=$native/tests/reference
PYTHONDONTWRITEBYTECODE=1 python3 "$root/tests/reference/differential_test.py" --calc "$calc" \
  --fpatan-probe "$probes/kelvamor_fpatan_probe" --feldwert-probe "$probes/kelvamor_feldwert_probe" \
  --format-probe "$probes/kelvamor_format_probe" --operations-probe "$probes/kelvamor_operations_probe" \
  --only batch

echo "== Node against native"
PYTHONDONTWRITEBYTECODE=1 python3 "$root/web/tests/batch_compare.py" --web "$calc" \
  --native "$native/cli/kelvamor-calc"

echo "== $count generated lines"
"$native/bench/kelvamor_batch_lines" "$count" >"$work/lines.tsv"
for options in "" "--unit kgcm"; do
  run="--batch${options:+ $options}"
  native_status=0
  # shellcheck disable=SC2086 # the options are words
  "$native/cli/kelvamor-calc" --batch $options <"$work/lines.tsv" >"$work/native.out" || native_status=$?
  node_status=0
  # shellcheck disable=SC2086
  "$calc" --batch $options <"$work/lines.tsv" >"$work/node.out" || node_status=$?
  if [ "$native_status" -ne "$node_status" ]; then
    echo "FAIL: $run: exit status native $native_status, node $node_status" >&2
    exit 1
  fi
  if ! cmp "$work/native.out" "$work/node.out"; then
    echo "FAIL: $run: the outputs differ" >&2
    exit 1
  fi
  echo "$run: same output ($(wc -l <"$work/native.out") lines, $(wc -c <"$work/native.out") bytes, $(cut -f1 "$work/native.out" | sort | uniq -c | awk '{ printf "%s %s, ", $2, $1 }')exit status $native_status)"
done
