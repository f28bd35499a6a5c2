#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's very first start, as a program of its own, from the shell: on Qt's offscreen
# platform, in a home of its own with nothing remembered, the window must come up, open its
# companion with the model list and remember the empty model there, still running, saying
# nothing on standard error but the offscreen platform's notes. Then it is ended. Before
# that, --version must answer without a display.
#
#   first_start_test.sh VERSION PROGRAM [ARGUMENT...]
#
# PROGRAM with its ARGUMENTs starts kelvamor, e.g. "qemu-aarch64 -L / usr/bin/kelvamor" for
# an ARM64 build on this machine (where Qt cannot start a program from a test: under
# qemu-user its QProcess fails), or a script that does that (cmake/KelvamorRunnable.cmake).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: first_start_test.sh VERSION PROGRAM [ARGUMENT...]" >&2; exit 2; }
version=$1
shift

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ ! -s "$work/err" ] || { echo "standard error:"; cat "$work/err"; }
  exit 1
}

mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
# A desktop's environment without a display but Qt's offscreen platform. Called only in a
# subshell of its own (a command substitution, a background job), which exec turns into the
# program itself: $! is then the program's pid, not a shell's that would leave it running
# (under qemu, the emulator's) when it is ended below.
run() {
  exec env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 \
    QT_QPA_PLATFORM=offscreen "$@"
}

got=$(run "$@" --version) || fail "--version ended with $?"
[ "$got" = "kelvamor $version" ] || fail "--version printed '$got', not 'kelvamor $version'"

run "$@" >"$work/out" 2>"$work/err" &
pid=$!
model=$work/home/.local/share/kelvamor/model.json
# Not a timing: a ceiling, so that a window that never comes cannot hang the test. Under
# qemu the start takes a few seconds.
for _ in $(seq 600); do
  if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    pid=
    fail "kelvamor ended with status $status before it remembered its first model"
  fi
  [ -f "$model" ] && grep -q '"surfaces": \[\]' "$model" && break
  sleep 0.2
done
[ -f "$model" ] || fail "no model remembered in $model"
grep -q '"surfaces": \[\]' "$model" || fail "the first model is not the empty one: $(cat "$model")"
# It opened its companion and remembered the model from the event loop: still running, and
# nothing said on the way but what the offscreen platform says of itself.
kill -0 "$pid" 2>/dev/null || fail "kelvamor ended after remembering its first model"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
said=$(grep -v '^This plugin does not support ' "$work/err" || true)
[ -z "$said" ] || fail "kelvamor said on standard error: $said"
[ ! -s "$work/out" ] || fail "kelvamor wrote to standard output: $(cat "$work/out")"
echo "ok: kelvamor $version started, opened its companion and remembered the empty model"
