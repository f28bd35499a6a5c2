#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what dpkg-buildpackage made from debian/ (scripts/package --test runs it): lintian on
# the whole upload, source and binaries; the source package's format and contents; the
# binary package's control fields, its files and their checksums, the copyright file and
# the changelog; its debugging symbols; and, where the package is for this machine, the
# programs unpacked from it.
#   deb_test.sh build/package/kelvamor_<version>_<arch>.changes
set -euo pipefail
changes=$1
dir=$(dirname "$changes")
field_of() { sed -n "s/^$2: //p" "$1"; }
version=$(field_of "$changes" Version)
arch=$(field_of "$changes" Architecture | tr ' ' '\n' | grep -vx source)
deb=$dir/kelvamor_${version}_$arch.deb
dbgsym=$dir/kelvamor-dbgsym_${version}_$arch.deb
dsc=$dir/kelvamor_$version.dsc

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# lintian, the check a distribution runs: no error and no warning. Of its notes of the level
# "info", those that a program built without Debian's hardening flags gets fail too: no
# position-independent executable, no read-only relocations, or relocations not bound at
# start. hardening-no-fortify-functions is only shown: lintian gives it to a program that was
# built with _FORTIFY_SOURCE but calls no libc function that it could fortify, as
# kelvamor-calc does (it imports memcpy, memmove, memset and strlen, which lintian leaves
# aside). No tag is overridden.
if ! lintian --fail-on error,warning --display-info "$changes" >"$out/lintian.log" 2>&1; then
  fail "lintian has errors or warnings for the upload"
fi
grep -v 'running with root privileges' "$out/lintian.log" || true
if grep -E 'hardening-no-(pie|relro|bindnow)' "$out/lintian.log" >/dev/null; then
  fail "a program lacks Debian's hardening flags"
fi

# The source package: native, debhelper 13, and the tree git tracks without any build output.
[ "$(field_of "$dsc" Format)" = "3.0 (native)" ] || fail "Format is '$(field_of "$dsc" Format)'"
grep -q 'debhelper-compat (= 13)' "$dsc" || fail "the .dsc does not build-depend on debhelper-compat (= 13)"
sources=$(tar -tf "$dir/kelvamor_$version.tar.xz" | sed 's|^[^/]*/||')
for path in CMakeLists.txt debian/rules debian/control debian/changelog debian/copyright \
  debian/source/format debian/tests/control; do
  grep -qx -- "$path" <<<"$sources" || fail "the source package lacks $path"
done
leftovers=$(grep -E '^(build|obj-[^/]*|\.git|debian/kelvamor|debian/\.debhelper)(/|$)' <<<"$sources" | head -5 || true)
[ -z "$leftovers" ] || fail "the source package holds build output: $leftovers"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kelvamor ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = science ] || fail "Section is '$(field Section)'"
[ "$(field Priority)" = optional ] || fail "Priority is '$(field Priority)'"
[ "$(field Description | head -n1)" = "Hinge and servo moments of a model aircraft control flap" ] ||
  fail "the synopsis is '$(field Description | head -n1)'"
# Split at commas, drop version constraints: one package name a line.
names() { tr ',' '\n' | sed -e 's/(.*)//' -e 's/^ *//' -e 's/ *$//' | sort; }
depends=$(field Depends | names)
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
  grep -qx "$package" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done
[ "$(field Recommends | names | tr '\n' ' ')" = "fonts-freefont-ttf qt6-translations-l10n qt6-wayland " ] ||
  fail "Recommends is '$(field Recommends)'"

# Exactly these files, each once: the programs, what the install rules add (the model
# file's JSON Schema among them), the copyright file and the changelog from debian/ (no
# second changelog, no changelog.Debian.gz), no licence text of its own (the copyright file
# points to /usr/share/common-licenses/GPL-3), nothing of the build or the tests.
files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort)
expected=$(sort <<'EOF'
./usr/bin/kelvamor
./usr/bin/kelvamor-calc
./usr/share/applications/de.kelvamor.Kelvamor.desktop
./usr/share/metainfo/de.kelvamor.Kelvamor.metainfo.xml
./usr/share/kelvamor/model-file.schema.json
./usr/share/icons/hicolor/32x32/apps/kelvamor.png
./usr/share/icons/hicolor/scalable/apps/kelvamor.svg
./usr/share/man/man1/kelvamor.1.gz
./usr/share/man/man1/kelvamor-calc.1.gz
./usr/share/doc/kelvamor/copyright
./usr/share/doc/kelvamor/changelog.gz
EOF
)
[ "$files" = "$expected" ] || fail "the files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$files") | grep '^[<>]')"

# md5sums lists every file of the package with its right checksum.
dpkg-deb -x "$deb" "$out/root"
dpkg-deb -e "$deb" "$out/control"
listed=$(awk '{print "./" $2}' "$out/control/md5sums" | sort)
[ "$listed" = "$files" ] || fail "md5sums lists: $listed"
(cd "$out/root" && md5sum --quiet -c "$out/control/md5sums") || fail "md5sums do not match"

# The newest changelog entry is this version; the copyright file names one licence for all
# files, the GPL 3 or later.
doc=$out/root/usr/share/doc/kelvamor
gzip -dc "$doc/changelog.gz" >"$out/changelog"
cmp -s "$out/changelog" "$(dirname "$0")/../../debian/changelog" ||
  fail "changelog.gz is not debian/changelog"
[ "$(dpkg-parsechangelog -l "$out/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's newest version is not $version"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$doc/copyright" || fail "copyright is not machine-readable"
grep -qx 'License: GPL-3.0+' "$doc/copyright" || fail "copyright names no GPL-3.0+"

# The programs are stripped; their symbols went to the dbgsym package, one file each.
for program in kelvamor kelvamor-calc; do
  file "$out/root/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
debug=$(dpkg-deb -c "$dbgsym" | awk '{print $6}' | grep -c '^\./usr/lib/debug/\.build-id/.*\.debug$' || true)
[ "$debug" -eq 2 ] || fail "the dbgsym package holds $debug debug files, not 2"

# The programs as unpacked from the package, where they can run.
if [ "$arch" = "$(dpkg --print-architecture)" ]; then
  for program in kelvamor kelvamor-calc; do
    got=$(QT_QPA_PLATFORM=offscreen "$out/root/usr/bin/$program" --version) || fail "$program --version failed"
    [ "$got" = "$program $version" ] || fail "$program --version printed '$got'"
  done
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s); file list:"
  echo "$files"
  exit 1
fi
echo "ok: $(basename "$deb"), $(stat -c %s "$deb") bytes"
