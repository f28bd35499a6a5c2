#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# msi_test.sh BUILD PACKAGES: the Windows installer as a user meets it, under Wine in a prefix
# of its own (BUILD/wine-msi, made afresh): install, the files and the Start-menu entry, the
# installed kelvamor-calc.exe at work, the entry under Apps, an upgrade to a newer version, a
# refused downgrade, and removal, after which nothing of Kelvamor is left.
#
# BUILD is the mingw64 build; PACKAGES holds kelvamor-<version>-windows-x86_64.{zip,msi} made
# from it by packaging/windows/make_packages.py.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -ne 2 ]; then
  echo "usage: msi_test.sh BUILD PACKAGES" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
packages=$(cd "$2" && pwd)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
msi=$packages/kelvamor-$version-windows-x86_64.msi
zip=$packages/kelvamor-$version-windows-x86_64.zip
# The next patch version, for the upgrade.
next=$(echo "$version" | awk -F. '{ printf "%d.%d.%d", $1, $2, $3 + 1 }')

prefix=$build/wine-msi
rm -rf "$prefix"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
wine() { "$root/cmake/wine-run" "$prefix" "$@"; }
# A file of this machine as Wine's programs name it: on drive Z:, with backslashes.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
product_code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'; }
uninstall_key() { printf 'HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\%s' "$1"; }
installed=$prefix/drive_c/Program\ Files/Kelvamor
# Start-menu entries, for all users or (as Wine places them) the installing user.
shortcuts() { find "$prefix/drive_c" -path '*/Start Menu/Programs/*' -iname 'kelvamor*.lnk'; }

echo "== install $(basename "$msi")"
wine msiexec /i "$(windows_path "$msi")" /qn || fail "msiexec /i ended with status $?"

# The files are the zip's, byte for byte.
unzip -q "$zip" -d "$work/zip"
expected=$(cd "$work/zip"/* && ls | sort)
[ "$(cd "$installed" && ls | sort)" = "$expected" ] ||
  fail "installed files: $(cd "$installed" && ls | tr '\n' ' '), expected $(echo $expected)"
for file in $expected; do
  cmp -s "$installed/$file" "$work/zip"/*/"$file" || fail "$file differs from the zip's"
done

[ "$(shortcuts | wc -l)" -eq 1 ] || fail "Start-menu entries: $(shortcuts | tr '\n' ' ')"
grep -qaF 'C:\Program Files\Kelvamor\kelvamor.exe' "$(shortcuts)" ||
  fail "the Start-menu entry does not start C:\\Program Files\\Kelvamor\\kelvamor.exe"

# The installed batch tool calculates as the built one.
arguments=(--speed 30 --deflection 12 --unit kgcm)
wine 'C:\Program Files\Kelvamor\kelvamor-calc.exe' "${arguments[@]}" >"$work/installed.out" ||
  fail "the installed kelvamor-calc.exe ended with status $?"
wine "$build/cli/kelvamor-calc.exe" "${arguments[@]}" >"$work/built.out"
[ -s "$work/installed.out" ] && cmp -s "$work/installed.out" "$work/built.out" ||
  fail "the installed kelvamor-calc.exe calculates otherwise"

first=$(product_code "$msi")
wine reg query "$(uninstall_key "$first")" >"$work/entry.txt" 2>/dev/null ||
  fail "no entry under Apps for $first"
for value in "DisplayName    REG_SZ    Kelvamor" "DisplayVersion    REG_SZ    $version" \
             "Publisher    REG_SZ    Kelvamor maintainers" "NoModify    REG_DWORD    0x1"; do
  grep -qF "$value" "$work/entry.txt" || fail "the entry under Apps lacks \"$value\""
done

echo "== upgrade to $next"
"$root/packaging/windows/make_packages.py" "$build" "$work/next" --version "$next" >/dev/null
newer=$work/next/kelvamor-$next-windows-x86_64.msi
second=$(product_code "$newer")
[ -n "$second" ] && [ "$second" != "$first" ] || fail "version $next has the product code $second"
wine msiexec /i "$(windows_path "$newer")" /qn || fail "the upgrade ended with status $?"
! wine reg query "$(uninstall_key "$first")" >/dev/null 2>&1 ||
  fail "version $version is still listed under Apps after the upgrade"
wine reg query "$(uninstall_key "$second")" | grep -qF "DisplayVersion    REG_SZ    $next" ||
  fail "version $next is not listed under Apps"
[ "$(shortcuts | wc -l)" -eq 1 ] || fail "Start-menu entries after the upgrade: $(shortcuts)"
[ -f "$installed/kelvamor.exe" ] && [ -f "$installed/kelvamor-calc.exe" ] ||
  fail "the programs are missing after the upgrade"

echo "== downgrade to $version, refused"
if wine msiexec /i "$(windows_path "$msi")" /qn; then
  fail "the older version installed over the newer"
fi
wine reg query "$(uninstall_key "$second")" >/dev/null 2>&1 ||
  fail "version $next is gone after the refused downgrade"
! wine reg query "$(uninstall_key "$first")" >/dev/null 2>&1 ||
  fail "version $version was installed beside $next"

echo "== remove"
wine msiexec /x "$(windows_path "$newer")" /qn || fail "msiexec /x ended with status $?"
[ ! -e "$installed" ] || [ -z "$(ls -A "$installed")" ] ||
  fail "left after removal: $(ls -A "$installed" | tr '\n' ' ')"
[ -z "$(shortcuts)" ] || fail "Start-menu entry left after removal: $(shortcuts)"
! wine reg query "$(uninstall_key "$second")" >/dev/null 2>&1 ||
  fail "still listed under Apps after removal"
! wine reg query 'HKLM\Software\Kelvamor' >/dev/null 2>&1 ||
  fail "HKLM\\Software\\Kelvamor left after removal"

rm -rf "$prefix"
echo "installer: install, upgrade, refused downgrade and removal as expected"
