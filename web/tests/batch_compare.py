#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""kelvamor-calc under Node against the native kelvamor-calc, byte for byte: standard output,
standard error and exit status of the same runs.

  batch sessions  the sessions of the reference test's batch part (tests/reference), for
                  several seeds, exactly as it feeds them (CRLF now and then, the last line
                  without its newline)
  batch edges     input that only the reading of lines sees: empty input, byte order marks,
                  NUL bytes, a long line, lines of fewer or more fields, an unterminated line
  single use      the options of one recalculation, --json, --unit, sweeps, --help, usage errors
  failed streams  a directory as the input, a full device as the output

  python3 web/tests/batch_compare.py --web build/web/kelvamor-calc.node \\
      --native build/dev/cli/kelvamor-calc

The Windows build under Wine is compared the same way (scripts/windows --test):
--other PROGRAM --other-name wine.
"""

from __future__ import annotations

import argparse
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "reference"))
import differential_test as reference  # noqa: E402


def run(command, args, data=None, stdin=None, stdout=subprocess.PIPE):
    proc = subprocess.run([command, *args], input=data, stdin=stdin, stdout=stdout,
                          stderr=subprocess.PIPE, check=False)
    return proc.returncode, proc.stdout, proc.stderr


def reference_sessions(seed: int, scale: float):
    """The raw input of each batch run of the reference test for `seed`."""
    rng = random.Random(seed * 1000 + 3)
    sessions = []
    for lines in reference.batch_sessions(rng, scale):
        sessions.append([b"\t".join(texts) + (b"\r\n" if i % 7 == 3 else b"\n")
                         for i, texts in enumerate(lines)])
    sessions[-1][-1] = sessions[-1][-1][:-1]
    return [b"".join(raw) for raw in sessions]


def edge_inputs():
    line = b"\t".join(reference.DEFAULTS)
    fault = b"\t".join(reference.apply(reference.DEFAULTS, {7: b""}))
    bom = b"\xef\xbb\xbf"
    return [
        b"", b"\n", b"\r\n", bom, bom + b"\n", bom + line, bom + bom + line + b"\n",
        line, line + b"\r", line + b"\r\r\n", line + b"\n" + bom + line + b"\n",
        b"\t" * 7 + b"\n", b"\t" * 8 + b"\n", b"\t" * 6 + b"\n", b"x\n" * 3,
        line.replace(b"30", b"3\x000") + b"\n", line.replace(b"0.9", b"0.9\xb0") + b"\n",
        (line + b"\n") * 5000 + fault + b"\n" + line + b"\n",
        line.replace(b"450", b"4" * 300000) + b"\n",
        line.replace(b"30", b"1" + b"0" * 5000) + b"\n" + fault,
        # Ctrl-Z, which a text-mode read on Windows takes for the end of the input
        b"\x1a\n" + line + b"\n", line.replace(b"30", b"3\x1a0") + b"\r\n" + line + b"\x1a",
    ]


def single_uses():
    return [
        [], ["--chord", "0"], ["--chord", ""], ["--chord="], ["--flap-chord", "400"],
        ["--speed", "1e5000"], ["--speed=1e300", "--flap-span=1e300"], ["--horn", "-0"],
        ["--unit", "kgcm"], ["--unit", "ozin", "--deflection", "-12"], ["--unit", "Nm", "--chord", "0"],
        ["--json"], ["--json", "--chord", "0"], ["--json", "--unit", "kgcm", "--flap-chord", "400"],
        ["--json", "--speed", "1e5000"], ["--deflection", "12°"], ["--speed", "7.5mm", "--ca", "0,9"],
        ["--sweep", "speed=10:30:5"], ["--unit", "ozin", "--sweep", "flap-chord=0:200:50"],
        ["--sweep", "chord=0:40:10"], ["--json", "--sweep", "horn=-4:4:2"],
        ["--help"], ["--version"], ["--bogus"], ["--chord"], ["--unit", "lbft"], ["--sweep", "x"],
        ["--batch", "--chord", "1"],
    ] + servo_uses()


# The servo check's figures at full precision: the largest load over the throw, its position
# and lever ratio, found by a search whose every step must take the same bits on every build.
SURFACE = ["--speed", "35", "--chord", "220", "--flap-chord", "55", "--flap-span", "600",
           "--ca", "1.0"]
GLIDER = SURFACE + ["--deflection", "25", "--servo-arm", "10", "--horn", "18"]
AEROBATIC = ["--speed", "45", "--chord", "260", "--flap-chord", "70", "--flap-span", "600",
             "--ca", "1.0", "--deflection", "35", "--servo-arm", "20", "--horn", "16"]


def servo_uses():
    return [
        ["--json", "--servo-torque", "3kgcm"],
        ["--servo-torque", "3kgcm"] + GLIDER,
        ["--json", "--servo-torque", "3kgcm", "--counter-throw", "12"] + GLIDER,
        ["--json", "--servo-torque", "30kgcm"] + AEROBATIC,
        ["--servo-torque", "3kgcm", "--sweep", "servo-arm=6:16:0.5", "--deflection", "25",
         "--horn", "18"] + SURFACE,
        ["--factor", "1.5", "--sweep", "deflection=-40:40:1"],
        ["--factor", "1.5", "--ca", "-3", "--sweep", "horn=4:30:1"],
        ["--counter-throw", "8", "--sweep", "deflection=-30:30:2.5"] + AEROBATIC[:-6],
        ["--json", "--servo-torque", "3kgcm", "--deflection", "40"],
    ]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--web", "--other", dest="web", required=True,
                        help="a program that runs the Node build (or another build)")
    parser.add_argument("--other-name", default="node", help="its name in the messages")
    parser.add_argument("--native", required=True)
    parser.add_argument("--own-error-texts", action="store_true",
                        help="the other's C library names failures in its own words (Windows: "
                        "EINVAL for a directory as input): of a failed stream's message, "
                        "compare what failed, not the reason after the last ': '")
    parser.add_argument("--seeds", type=int, default=3)
    parser.add_argument("--scale", type=float, default=1.0)
    args = parser.parse_args()

    failures = 0
    counts = {}

    def compare(part, what, run_args, **kwargs):
        nonlocal failures
        expected = run(args.native, run_args, **kwargs)
        got = run(args.web, run_args, **kwargs)
        counts[part] = counts.get(part, 0) + 1
        if args.own_error_texts and part == "failed streams":
            expected = expected[:2] + (expected[2].rpartition(b": ")[0],)
            got = got[:2] + (got[2].rpartition(b": ")[0],)
        for name, want, have in zip(("exit status", "stdout", "stderr"), expected, got):
            if want != have:
                failures += 1
                if failures <= 10:
                    print("FAIL %s %s: %s differs: native %s, %s %s" % (
                        part, what, name, reference.show(want, 200) if isinstance(want, bytes) else want,
                        args.other_name, reference.show(have, 200) if isinstance(have, bytes) else have))
        return expected

    lines = 0
    for seed in range(1, args.seeds + 1):
        for number, data in enumerate(reference_sessions(seed, args.scale)):
            compare("batch sessions", "seed %d session %d" % (seed, number), ["--batch"], data=data)
            lines += data.count(b"\n") + (not data.endswith(b"\n"))
    for number, data in enumerate(edge_inputs()):
        compare("batch edges", "input %d %s" % (number, reference.show(data)), ["--batch"], data=data)
    for options in single_uses():
        compare("single use", " ".join(options) or "(defaults)", options)

    # A directory cannot be read; a full device cannot be written.
    directory = os.open(os.curdir, os.O_RDONLY | os.O_DIRECTORY)
    try:
        compare("failed streams", "directory as input", ["--batch"], stdin=directory)
    finally:
        os.close(directory)
    line = b"\t".join(reference.DEFAULTS) + b"\n"
    if os.path.exists("/dev/full"):
        for run_args, data in ((["--batch"], line * 20000), ([], None), (["--help"], None)):
            with open("/dev/full", "wb") as full:
                compare("failed streams", "%s into /dev/full" % run_args, run_args, data=data, stdout=full)

    print("batch_compare: %s; %d batch lines; %d differences" % (
        ", ".join("%s %d runs" % kv for kv in counts.items()), lines, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
