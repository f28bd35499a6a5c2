#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the ARM64 Debian package made on this machine (dpkg-buildpackage -a arm64, see
# docs/packaging.md) and runs what it holds under qemu-user: lintian finds no error and no
# warning (it shows its notes); the package and its two programs are for arm64 and depend on
# Qt's and the C++ runtime's packages; unpacked, kelvamor-calc computes the README's example
# to the last digit and the window starts on Qt's offscreen platform with its companion
# (tests/app/first_start_test.sh).
# Needs qemu-user and Debian's Qt for arm64 (scripts/install-deps arm64), lintian and file.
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

if ! lintian --fail-on error,warning --display-info "$deb" >"$out/lintian.log" 2>&1; then
  fail "lintian has errors or warnings for $(basename "$deb")"
fi
grep -v 'running with root privileges' "$out/lintian.log" || true

field() { dpkg-deb -f "$deb" "$1"; }
version=$(field Version)
[ "$(field Package)" = kelvamor ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = arm64 ] || fail "Architecture is '$(field Architecture)'"
names() { tr ',' '\n' | sed -e 's/(.*)//' -e 's/^ *//' -e 's/ *$//' | sort; }
depends=$(field Depends | names)
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -qx "$package" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done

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
