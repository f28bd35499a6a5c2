#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Line coverage of calc/ reached by fuzz corpora: builds the fuzz targets with clang's source
# coverage into build/fuzz-cov (or $KELVAMOR_FUZZ_COV_BUILD), runs every input of each
# corpus once and prints llvm-cov's report for the files of calc/.
#
#   fuzz/coverage.sh CORPORA     CORPORA holds one folder per target (feldwert, format,
#                                batch, twin), e.g. what KELVAMOR_FUZZ_KEEP collected; a target
#                                without a folder there runs its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
corpora=$(realpath "${1:?usage: fuzz/coverage.sh CORPORA}")

build=${KELVAMOR_FUZZ_COV_BUILD:-build/fuzz-cov}
flags="-fprofile-instr-generate -fcoverage-mapping"
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVAMOR_FUZZ=ON -DKELVAMOR_SANITIZE=ON -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" \
  -DKELVAMOR_BUILD_TESTS=OFF -DKELVAMOR_BUILD_BENCHMARKS=OFF -DKELVAMOR_BUILD_GUI=OFF >/dev/null
cmake --build "$build" -j2 --target fuzz_feldwert fuzz_format fuzz_batch fuzz_twin

profiles=$(mktemp -d)
trap 'rm -rf "$profiles"' EXIT
objects=()
for target in feldwert format batch twin; do
  corpus="$corpora/$target"
  [ -d "$corpus" ] || corpus="fuzz/corpus/$target"
  LLVM_PROFILE_FILE="$profiles/$target.profraw" \
    "$build/fuzz/fuzz_$target" -runs=0 -max_len=1000000 "$corpus" >"$profiles/$target.log" 2>&1
  objects+=(-object "$build/fuzz/fuzz_$target")
done
llvm-profdata-14 merge -sparse "$profiles"/*.profraw -o "$profiles/all.profdata"
llvm-cov-14 report "${objects[@]:1}" -instr-profile="$profiles/all.profdata" \
  --ignore-filename-regex='^/usr/' "$PWD"/calc/*.cpp "$PWD"/calc/*.h
