#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang-14 (AddressSanitizer, UndefinedBehaviorSanitizer, no
# recovery) into build/fuzz (or $KELVAMOR_FUZZ_BUILD) and runs each of them for a while.
#
#   fuzz/run.sh [SECONDS] [TARGET...]     SECONDS per target (default 60);
#                                         TARGETs of feldwert, format, batch, twin, model
#                                         (default all)
#
# Each run starts from a copy of fuzz/corpus/<target> in a temporary directory, so the
# repository's seed corpus never grows by itself. Set KELVAMOR_FUZZ_KEEP=<dir> to keep
# the grown corpora in <dir>/<target>. Failing inputs are written to
# <build>/artifacts/<target>/, the libFuzzer output to <build>/logs/<target>.log.
# The exit status is non-zero when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(feldwert format batch twin model)

build=${KELVAMOR_FUZZ_BUILD:-build/fuzz}
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVAMOR_FUZZ=ON -DKELVAMOR_SANITIZE=ON \
  -DKELVAMOR_BUILD_TESTS=OFF -DKELVAMOR_BUILD_BENCHMARKS=OFF -DKELVAMOR_BUILD_GUI=OFF >/dev/null
cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}"

# Longest input per target: texts long enough to overflow the mantissa (4933 digits);
# a few doubles; a few lines; a few lines or up to 200 operand pairs of 20 bytes; a model of
# a few surfaces.
declare -A max_len=([feldwert]=6000 [format]=64 [batch]=8192 [twin]=4001 [model]=8192)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
for target in "${targets[@]}"; do
  corpus=$(mktemp -d)
  trap 'rm -rf "$corpus"' EXIT
  cp -r "fuzz/corpus/$target/." "$corpus/"
  mkdir -p "$build/artifacts/$target" "$build/logs"
  log="$build/logs/$target.log"
  args=(-max_total_time="$seconds" -max_len="${max_len[$target]:-4096}" -timeout=20
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$target/")
  [ -f "fuzz/$target.dict" ] && args+=(-dict="fuzz/$target.dict")
  echo "fuzz_$target: ${seconds} s"
  if "$build/fuzz/fuzz_$target" "${args[@]}" "$corpus" >"$log" 2>&1; then
    grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::average_exec_per_sec)' "$log" || true
  else
    status=1
    echo "fuzz_$target FAILED; see $log and $build/artifacts/$target/"
    tail -n 40 "$log"
  fi
  if [ -n "${KELVAMOR_FUZZ_KEEP:-}" ]; then
    mkdir -p "$KELVAMOR_FUZZ_KEEP/$target"
    cp -r "$corpus/." "$KELVAMOR_FUZZ_KEEP/$target/"
  fi
  rm -rf "$corpus"
done
exit "$status"
