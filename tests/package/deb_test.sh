#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build directory with CPack, checks its control fields,
# file list, checksums, copyright file and changelog, runs the programs unpacked from it, and
# has lintian check the whole package.
#   deb_test.sh BUILD_DIR VERSION
# Exit 77 (skipped) where a tool CPack's DEB generator needs is missing, or, after all other
# checks passed, where lintian is missing.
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
for package in fonts-freefont-ttf qt6-translations-l10n qt6-wayland; do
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
  ./usr/share/man/man1/kelvamor.1.gz \
  ./usr/share/man/man1/kelvamor-calc.1.gz \
  ./usr/share/doc/kelvamor/copyright \
  ./usr/share/doc/kelvamor/changelog.gz; do
  grep -qx -- "$path" <<<"$files" || fail "missing $path"
done
# The GPL's text is in /usr/share/common-licenses on every Debian system; the copyright file
# points there, and a copy of its own is what Debian does not want.
if grep -q -e '/LICENSE$' -e '/COPYING$' <<<"$files"; then
  fail "a licence text of its own: $(grep -e '/LICENSE$' -e '/COPYING$' <<<"$files")"
fi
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

# md5sums lists every file of the package with its right checksum.
dpkg-deb -e "$deb" "$out/control"
listed=$(awk '{print "./" $2}' "$out/control/md5sums" | sort)
[ "$listed" = "$(sort <<<"$files")" ] || fail "md5sums lists: $listed"
(cd "$out/root" && md5sum --quiet -c "$out/control/md5sums") || fail "md5sums do not match"

# The newest changelog entry is this version; dpkg reads the file as a Debian changelog.
doc=$out/root/usr/share/doc/kelvamor
gzip -dc "$doc/changelog.gz" >"$out/changelog"
got=$(dpkg-parsechangelog -l "$out/changelog" -S Version) || fail "dpkg-parsechangelog failed"
[ "$got" = "$version" ] || fail "changelog's newest version is '$got'"
# The copyright file names one licence for all files, and it is the GPL 3 or later.
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$doc/copyright" || fail "copyright is not machine-readable"
grep -qx 'License: GPL-3.0+' "$doc/copyright" || fail "copyright names no GPL-3.0+"

# lintian, the check a distribution runs: no error and no warning. A tag that stays has to
# be overridden in packaging/debian/lintian-overrides, with the reason in a comment there.
if ! command -v lintian >/dev/null; then
  lintian_missing=1
elif ! lintian --fail-on error,warning --display-info "$deb" >"$out/lintian.log" 2>&1; then
  cat "$out/lintian.log"
  fail "lintian reports an error or a warning"
else
  grep -v 'running with root privileges' "$out/lintian.log" || true
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s); file list:"
  echo "$files"
  exit 1
fi
if [ -n "${lintian_missing:-}" ]; then
  echo "skipped: lintian is not installed (all other checks passed)"
  exit 77
fi
echo "ok"
