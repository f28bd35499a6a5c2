#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package takes its version from the newest entry of debian/changelog, everything
# else from project() in CMakeLists.txt. Where the two differ, the check in
# packaging/changelog_version.cmake stops with one line that says what to do: run on a small
# tree of its own for each kind of mismatch, then as CMake's configure step and as the first
# step of scripts/package, each on a copy of the real tree whose project() was raised to a
# version the changelog lacks.
#   changelog_version_test.sh SOURCE_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

heading() { printf 'kelvamor (%s) unstable; urgency=medium\n\n  * A release.\n\n -- A B <a@b.example>  Tue, 15 Dec 2026 09:00:00 +0000\n' "$1"; }

# case NAME PROJECT-VERSION CHANGELOG-TEXT|-(no changelog) EXPECTED-LINE|""(passes)
check_case() {
  local name=$1 version=$2 changelog=$3 expected=$4
  local tree=$work/case
  rm -rf "$tree"
  mkdir -p "$tree/debian"
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(kelvamor VERSION %s DESCRIPTION "x"\n        LANGUAGES CXX)\n' \
    "$version" >"$tree/CMakeLists.txt"
  [ "$changelog" = - ] || printf '%s' "$changelog" >"$tree/debian/changelog"
  local status=0
  cmake -DKELVAMOR_SOURCE_DIR="$tree" -P "$source/packaging/changelog_version.cmake" \
    >"$work/out" 2>&1 || status=$?
  if [ -z "$expected" ]; then
    [ "$status" -eq 0 ] || fail "$name: exit status $status: $(cat "$work/out")"
    [ ! -s "$work/out" ] || fail "$name: said $(cat "$work/out")"
  else
    [ "$status" -ne 0 ] || fail "$name: exit status 0"
    # CMake's own heading, then the check's line as it is, unbroken.
    grep -qxF "   $expected" "$work/out" || fail "$name: said $(cat "$work/out")"
  fi
}

check_case "the newest entry is the project's version" 1.2.0 "$(heading 1.2.0)
$(heading 1.1.0)" ""
check_case "a raised project() without an entry" 1.2.1 "$(heading 1.2.0)" \
  "debian/changelog has no entry for 1.2.1: add one (dch -v 1.2.1, or by hand)"
check_case "an entry newer than project()" 1.2.0 "$(heading 1.3.0)
$(heading 1.2.0)" \
  "debian/changelog's newest entry is 1.3.0, but project() in CMakeLists.txt says 1.2.0: raise the project's version to 1.3.0, or take that entry out"
check_case "a Debian revision is not the project's version" 1.2.0 "$(heading 1.2.0-1)" \
  "debian/changelog has no entry for 1.2.0: add one (dch -v 1.2.0, or by hand)"
check_case "no changelog" 1.2.0 - \
  "debian/changelog is missing: it gives the Debian package its version"
check_case "a first line that is no entry's heading" 1.2.0 "Kelvamor 1.2.0
" "debian/changelog does not start with an entry's heading such as 'kelvamor (1.2.0) unstable; urgency=medium': Kelvamor 1.2.0"

# A copy of what configuring the calculation and the batch tool reads, with project()
# raised to a version one past the newest entry.
tree=$work/tree
mkdir -p "$tree"
for part in CMakeLists.txt cmake calc frontend cli packaging docs debian scripts; do
  cp -r "$source/$part" "$tree/"
done
newest=$(sed -n '1s/^kelvamor (\([^)]*\)).*/\1/p' "$source/debian/changelog")
raised=$newest.1
sed -i "s/^project(kelvamor VERSION [^ ]*/project(kelvamor VERSION $raised/" "$tree/CMakeLists.txt"
grep -q "^project(kelvamor VERSION $raised " "$tree/CMakeLists.txt" ||
  fail "could not raise project()'s version in the copy"
line="debian/changelog has no entry for $raised: add one (dch -v $raised, or by hand)"

status=0
cmake -S "$tree" -B "$work/build" -G Ninja -DKELVAMOR_BUILD_GUI=OFF -DKELVAMOR_BUILD_TESTS=OFF \
  -DKELVAMOR_BUILD_BENCHMARKS=OFF >"$work/configure.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "configure passed with project() at $raised"
grep -qxF "   $line" "$work/configure.log" || fail "configure said: $(cat "$work/configure.log")"

status=0
"$tree/scripts/package" >"$work/package.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "scripts/package ended with $status"
grep -qxF "   $line" "$work/package.log" || fail "scripts/package said: $(cat "$work/package.log")"
[ ! -e "$tree/build" ] || fail "scripts/package went on to build"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo ok
