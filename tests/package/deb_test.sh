#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build directory with CPack, checks its control fields and
# file list, and runs the programs unpacked from it.
#   deb_test.sh BUILD_DIR VERSION
# Exit 77 (skipped) where a tool CPack's DEB generator needs is missing.
set -euo pipefail
build=$1
version=$2

for tool in cpack dpkg-deb dpkg-shlibdeps file; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  exit 1
fi
deb=$out/kelvamor_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
  echo "no $deb; CPack made:"
  ls "$out"
  exit 1
fi
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kelvamor ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
# Split at commas, drop version constraints: one package name a line.
names() { tr ',' '\n' | sed -e 's/(.*)//' -e 's/^ *//' -e 's/ *$//'; }
depends=$(field Depends | names)
recommends=$(field Recommends | names)
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
  grep -qx "$package" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done
for package in fonts-freefont-ttf qt6-translations-l10n; do
  grep -qx "$package" <<<"$recommends" || fail "Recommends lacks $package: $(field Recommends)"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$')
for path in \
  ./usr/bin/kelvamor \
  ./usr/bin/kelvamor-calc \
  ./usr/share/applications/de.kelvamor.Kelvamor.desktop \
  ./usr/share/metainfo/de.kelvamor.Kelvamor.metainfo.xml \
  ./usr/share/icons/hicolor/32x32/apps/kelvamor.png \
  ./usr/share/icons/hicolor/scalable/apps/kelvamor.svg \
  ./usr/share/man/man1/kelvamor-calc.1; do
  grep -qx -- "$path" <<<"$files" || fail "missing $path"
done
# Nothing of the build: no headers, static libraries, test programs or other prefixes.
unexpected=$(grep -v -e '^\./usr/bin/kelvamor\(-calc\)\?$' -e '^\./usr/share/' <<<"$files" || true)
[ -z "$unexpected" ] || fail "unexpected files: $unexpected"

# The programs as unpacked from the package: stripped, and running.
dpkg-deb -x "$deb" "$out/root"
for program in kelvamor kelvamor-calc; do
  file "$out/root/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
  got=$(QT_QPA_PLATFORM=offscreen "$out/root/usr/bin/$program" --version) || fail "$program --version failed"
  [ "$got" = "$program $version" ] || fail "$program --version printed '$got'"
done
got=$("$out/root/usr/bin/kelvamor-calc")
[ "$got" = $'Rudermoment =   4.2 Ncm\nServomoment =   2.0 Ncm' ] || fail "kelvamor-calc printed '$got'"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s); file list:"
  echo "$files"
  exit 1
fi
echo "ok"
