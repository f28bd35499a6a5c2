#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web edition against the native x87 build, measured side by side in one run:
#   1. kelvamor-calc --batch on 10^6 generated lines and on 10^6 lines of the opening texts,
#      native and under Node in turn, three rounds: wall and CPU seconds, Node / native
#   2. in process: changes through the page's module and its wrapper from Node
#      (web/tests/module_bench.mjs: texts as JSON in, a recalculation, the window view as JSON
#      out) beside kelvamor_bench's bare recalculation of the opening texts and the batch lines
#   3. kelvamor-calc --batch --unit kgcm against --batch alone under Node, on the first 10^5
#      of the generated lines, three rounds: the full-precision numbers' share
#   4. the sizes of the module and the batch tool, raw and gzipped, the page's weight (every
#      file it loads, gzipped, and their sum: page_bench.py --weight) and, with wabt's
#      wasm-objdump, the module's sections
#
#   web/tests/bench.sh [SITE_DIR [NATIVE_BUILD]]     defaults build/web and build/dev
#
# The machine is shared: read the ratios, and the CPU seconds before the wall seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
site=$(cd "${1:-$root/build/web}" && pwd)
native=$(cd "${2:-$root/build/dev}" && pwd)
count=${KELVAMOR_WEB_BENCH_LINES:-1000000}
cmake --build "$native" -j 2 --target kelvamor-calc kelvamor_batch_lines kelvamor_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$native/bench/kelvamor_batch_lines" "$count" >"$work/varied.tsv"
printf '30\t170\t40\t450\t9\t0.9\t7.5\t16\n' >"$work/line.tsv"
awk -v n="$count" '{ for (i = 0; i < n; ++i) print }' "$work/line.tsv" >"$work/default.tsv"

# Seconds of one run: "wall cpu".
measure() {
  local input=$1
  shift
  local TIMEFORMAT='%R %U %S'
  { time "$@" --batch <"$input" >/dev/null 2>&1 || true; } 2>&1 | awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }'
}

echo "== kelvamor-calc --batch, $count lines, seconds (wall / CPU), three rounds"
for input in varied default; do
  for round in 1 2 3; do
    n=$(measure "$work/$input.tsv" "$native/cli/kelvamor-calc")
    w=$(measure "$work/$input.tsv" node "$site/kelvamor-calc.mjs")
    echo "$input $round native $n node $w" | awk '{ printf "%-8s round %s: native %s / %s, node %s / %s, node/native %.1f wall, %.1f CPU\n", $1, $2, $4, $5, $7, $8, $7 / $4, $8 / $5 }'
  done
done

unit_count=$((count < 100000 ? count : 100000))
head -n "$unit_count" "$work/varied.tsv" >"$work/unit.tsv"
echo "== kelvamor-calc --batch under Node, $unit_count lines, --unit kgcm / without, seconds (wall / CPU), three rounds"
for round in 1 2 3; do
  plain=$(measure "$work/unit.tsv" node "$site/kelvamor-calc.mjs")
  unit=$(measure "$work/unit.tsv" node "$site/kelvamor-calc.mjs" --unit kgcm)
  echo "$round $plain $unit" | awk '{ printf "round %s: without %s / %s, --unit kgcm %s / %s, --unit/without %.2f wall, %.2f CPU\n", $1, $2, $3, $4, $5, $4 / $2, $5 / $3 }'
done

echo "== in process"
# A change through the module costs some hundred times a bare recalculation: a tenth of the lines.
changes=$((count / 10))
head -n "$changes" "$work/varied.tsv" >"$work/changes.tsv"
node "$root/web/tests/module_bench.mjs" "$site" "$work/changes.tsv" "$changes" | sed 's/^/wasm module from Node, through the wrapper: /'
"$native/bench/kelvamor_bench" --benchmark_filter='BM_Recalc_Default_MomenteRechnen$|BM_Batch_RecalcOnly$' \
  --benchmark_format=csv 2>/dev/null | awk -F, -v n="$count" '
    /BM_Recalc_Default_MomenteRechnen/ { printf "native x87: default %.1f ns/recalculation (CPU)\n", $4 }
    /BM_Batch_RecalcOnly/ { printf "native x87: varied %.1f ns/recalculation (CPU, batch lines)\n", $4 * 1e6 / 1000000 }'

echo "== sizes, bytes (gzip -9)"
for f in kelvamor-window.js kelvamor-window.wasm kelvamor-window-wasm.js kelvamor.js kelvamor.wasm \
  kelvamor-wasm.js kelvamor-calc.cjs kelvamor-calc.mjs; do
  [ -f "$site/$f" ] || continue
  printf '%-24s %8d (%d)\n' "$f" "$(wc -c <"$site/$f")" "$(gzip -9c "$site/$f" | wc -c)"
done
echo "== the page's weight: what index.html loads when served"
/usr/bin/python3 "$root/web/tests/page_bench.py" --site "$site" --bench - --weight
for module in kelvamor-window.wasm kelvamor.wasm; do
  if command -v wasm-objdump >/dev/null && [ -f "$site/$module" ]; then
    echo "== $module by section, bytes"
    wasm-objdump -h "$site/$module" | sed -n 's/^ *\([A-Za-z]*\) .*size=\(0x[0-9a-f]*\)).*$/\1 \2/p' |
      while read -r name size; do printf '%-10s %8d\n' "$name" "$((size))"; done
  fi
done
