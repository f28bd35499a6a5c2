#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs what the ARM64 Debian package made on this machine holds (dpkg-buildpackage -a arm64,
# see docs/packaging.md) under qemu-user: the package and its two programs are for arm64;
# unpacked, kelvamor-calc computes the README's example to the last digit and the window
# starts on Qt's offscreen platform with its companion (tests/app/first_start_test.sh).
# lintian, the control fields and the files are deb_test.sh's, as for every package.
# Needs qemu-user and Debian's Qt for arm64 (scripts/install-deps arm64), and file.
#
#   arm64_deb_test.sh build/package/kelvamor_<version>_arm64.deb
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: arm64_deb_test.sh kelvamor_<version>_arm64.deb" >&2; exit 2; }
deb=$1
here=$(cd "$(dirname "$0")" && pwd)

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

field() { dpkg-deb -f "$deb" "$1"; }
version=$(field Version)
[ "$(field Package)" = kelvamor ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = arm64 ] || fail "Architecture is '$(field Architecture)'"

dpkg-deb -x "$deb" "$out/root"
bin=$out/root/usr/bin
for program in kelvamor kelvamor-calc; do
  what=$(file -b "$bin/$program")
  case $what in
    *"ARM aarch64"*"interpreter /lib/ld-linux-aarch64.so.1"*stripped*) ;;
    *) fail "$program is not a stripped ARM64 program: $what" ;;
  esac
done

# The ARM64 loader of libc6:arm64 and the multiarch libraries in /usr/lib/aarch64-linux-gnu.
emulated() { qemu-aarch64 -L / "$@"; }
got=$(emulated "$bin/kelvamor-calc" --version) || fail "kelvamor-calc --version failed"
[ "$got" = "kelvamor-calc $version" ] || fail "kelvamor-calc --version printed '$got'"
# The README's example with every digit of the doubles: the calculation on SoftExtended,
# built with the package's flags, gives the x87 unit's bits.
expected='Rudermoment = 0.431904344629018 kgcm
Servomoment = 0.35992028719084834 kgcm'
got=$(emulated "$bin/kelvamor-calc" --servo-arm 10 --horn 12 --unit kgcm) ||
  fail "kelvamor-calc ended with $?"
[ "$got" = "$expected" ] || fail "kelvamor-calc printed: $got"

"$here/../app/first_start_test.sh" "$version" qemu-aarch64 -L / "$bin/kelvamor" ||
  fail "the window did not start under qemu"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "ok: $(basename "$deb"), $(stat -c %s "$deb") bytes, runs under qemu-aarch64"
