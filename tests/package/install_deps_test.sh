#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/install-deps --list: what each profile installs. The window's profile stays free of
# the cross toolchains, emulators, browsers and package checkers; the README's test command
# gets every profile it runs; every name is a package Debian has (where apt's lists are
# there to ask); a profile that does not exist gets one line naming those that do.
#   install_deps_test.sh SOURCE_DIR
set -uo pipefail
deps=$1/scripts/install-deps
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

profiles=(run native test web windows arm64 package fuzz memcheck)
declare -A listed=()
for p in "${profiles[@]}"; do
  if ! listed[$p]=$("$deps" --list "$p"); then
    fail "--list $p failed"
    continue
  fi
  [ -n "${listed[$p]}" ] || fail "$p lists nothing"
  duplicates=$(sort <<<"${listed[$p]}" | uniq -d)
  [ -z "$duplicates" ] || fail "$p lists twice: $duplicates"
done

# Starting the window needs none of what the other targets and the checks need.
for tool in wine emscripten mingw qemu chromium weston lintian valgrind clang autopkgtest; do
  hits=$(grep -i -- "$tool" <<<"${listed[run]}")
  [ -z "$hits" ] || fail "run lists $hits"
done
# The test command runs every build and check; fuzzing and memcheck are CI's and by hand.
for p in run native web windows arm64 package; do
  missing=$(comm -23 <(sort <<<"${listed[$p]}") <(sort <<<"${listed[test]}"))
  [ -z "$missing" ] || fail "test lacks what $p needs: $missing"
done

# Every name is a package of this distribution: a typo would stop a fresh machine's install.
# One question to apt for all of them: the names it has a version to install of.
all=$(printf '%s\n' "${listed[@]}" | sort -u)
# shellcheck disable=SC2086
candidates=$(apt-cache policy $all 2>/dev/null |
  awk '/^[^ ].*:$/ {name = substr($0, 1, length($0) - 1)} /^  Candidate: [0-9]/ {print name}')
if grep -qx cmake <<<"$candidates"; then
  unknown=$(comm -23 <(echo "$all") <(sort -u <<<"$candidates"))
  [ -z "$unknown" ] || fail "apt knows no package:" $unknown
else
  echo "note: apt's package lists are not there; the names are not looked up"
fi

# Wrong use: one line that names the profiles, status 2, nothing installed.
for args in "nope" "--list nope" "--list" "" "--list run test"; do
  # shellcheck disable=SC2086
  err=$("$deps" $args 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 2 ] || fail "'$args': exit status $status, not 2"
  [ "$(wc -l <<<"$err")" -eq 1 ] || fail "'$args': not one line: $err"
  grep -q "run native test web windows arm64 package fuzz memcheck" <<<"$err" ||
    fail "'$args': the profiles are not named: $err"
done
err=$("$deps" nope 2>&1 >/dev/null)
grep -q "no profile 'nope'" <<<"$err" || fail "the unknown profile is not named: $err"

[ "$failures" -eq 0 ] || exit 1
echo "ok: ${#profiles[@]} profiles"
