#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpora fuzz/corpus/<target>/ from the worked examples.

Run it by hand after changing the examples; fuzz/run.sh never writes into the corpus.
Minimised reproducers of findings live beside the seeds as repro-*.
"""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent

FIELD_TEXTS = [
    "", "30", "0.9", "   7.25", "7 ", "-7 ", "0.9 ", "0,9", "1,5", "12abc", "abc", "-", "+",
    "   ", "--5", "+-5", "- 5", ".", "-.", "-0", "5.", ".5", "e5", "1e", "1e+", "1.5e",
    "1.5e-3", "1.e5", "-2.5e+2", "00012", "5.5.5", "1e5e", "0x10", "$10", "1e309", "1e-400",
    "1e5000", "9e4932", "1.2e4932", "1e-5000", "0e5119", "1e5120", "0e5120", "1e99999999999",
    "-1e5120", "1e-5120", "1e-99999999999", "-1e-5120", "169.999", "12\xb0",
    "0." + "0" * 130 + "1e140",
    "12345678901234567890123", "1e-4940",
]
LONG_FIELD_TEXTS = ["2" + "0" * 4932, "1." + "0" * 4933]

MOMENTS = [
    0.0, -0.0, 0.04, -0.04, 0.05, 0.049999999999999996, 0.15, 0.25, -0.25, 0.35, 1.25, 2.25,
    2.45, 9.95, 9.96, -9.96, 100.0, -100.0, 1e8, 1e9, 1e10, 1e11, -1e11, 1e12, 1e13, 1e20,
    1.329227995784915e36, 2.0 ** 120, 1.06e37, 1e100, -1e40, 1.7976931348623157e308,
    5e-324, float("inf"), float("-inf"), 4.24, 1.99,
]

DEFAULTS = ["30", "170", "40", "450", "9", "0.9", "7.5", "16"]
FIELDS = ["TVm", "TTF", "TTK", "TBK", "Teta", "TCa", "TSH", "TRH"]


def line(**changes):
    texts = list(DEFAULTS)
    for name, text in changes.items():
        texts[FIELDS.index(name)] = text
    return "\t".join(texts)


BATCHES = {
    "defaults": [line()],
    "flap-85": [line(TTK="85")],
    "input-error": [line(TTK="200"), line()],
    "equal-chords": [line(TTK="170"), line()],
    "speed-0": [line(TVm="0")],
    "negative": [line(TBK="-450"), line(Teta="-9"), line(TTF="-170", TTK="-40")],
    "ca-eta-0": [line(TCa="0"), line(Teta="0")],
    "phi-never-computed": [line(TTK="400"), line(TTK="400", TRH="")],
    "phi-kept": [line(), line(TTK="400"), line(TTK="400", TRH="")],
    "mr-overflow": [line(TVm="1e200"), line()],
    "chord-empty": [line(TTF=""), line(TTF="", TTK=""), line(TTK=""), line()],
    "opposite-signs": [line(TTK="-40")],
    "field-overflow": [line(TBK="1e5000"), line(TCa="1e309"), line(TVm="1e5120")],
    "infinities": [line(TVm="1e5120"), line(TVm="1e5120", TBK="0"), line(TSH="1e5120", TRH="1e5120")],
    "cr-and-short": ["30\t170\t85\r", "30"],
}

# fuzz_twin: the batch lines above, and flap chords whose hinge angle FPATAN and the
# integer arctangent store differently (the moment of "55.713" differs in its last bits),
# then an input error that keeps that angle and a fault after it.
TWIN_BATCHES = dict(BATCHES)
TWIN_BATCHES["phi-apart"] = [line(TTK="55.713"), line(TTK="200"), line(),
                             line(TTK="143.021"), line(TTK="400", TRH="")]


def ext(significand, biased_exponent, negative=False):
    """An x87 extended value as it lies in memory: significand, then sign and exponent."""
    return struct.pack("<QH", significand, biased_exponent | (0x8000 if negative else 0))


ONE = ext(1 << 63, 16383)
THREE = ext(0xC << 60, 16384)
ZERO = ext(0, 0)
INF = ext(1 << 63, 0x7FFF)
LARGEST = ext(2**64 - 1, 0x7FFE)

# fuzz_twin's operand pairs (first byte below 8, then 20 bytes a pair).
TWIN_PAIRS = {
    "pairs-faults": [(ONE, ZERO), (ZERO, ZERO), (INF, INF), (INF, ZERO), (ext(1 << 63, 16383, True), ONE),
                     (LARGEST, LARGEST), (ext(0xFFFFFFFFFFFFFC00, 16383 + 1023), ONE)],
    "pairs-rounding": [(ONE, THREE), (ONE, ext(1 << 63, 16383 - 64)), (ext((1 << 63) | 1, 16383), THREE),
                       (ext(2**64 - 1, 16383 + 62), ONE), (ext(0xA << 60, 16384), ONE)],
    "pairs-tiny": [(ext(1, 0), ext(1 << 63, 16382)), (ext(1 << 63, 1), THREE),
                   (ext(1 << 63, 16383 - 1075), ONE), (ext(0, 0, True), ZERO)],
}


def write(target, name, data):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def main():
    for i, text in enumerate(FIELD_TEXTS + LONG_FIELD_TEXTS):
        write("feldwert", f"text-{i:02d}", text.encode("latin-1"))
    for i, moment in enumerate(MOMENTS):
        write("format", f"moment-{i:02d}", struct.pack("<d", moment))
    for name, lines in BATCHES.items():
        write("batch", name, ("\n".join(lines) + "\n").encode("latin-1"))
    for name, lines in TWIN_BATCHES.items():
        write("twin", name, ("\n".join(lines) + "\n").encode("latin-1"))
    for name, pairs in TWIN_PAIRS.items():
        write("twin", name, b"\x00" + b"".join(a + b for a, b in pairs))


if __name__ == "__main__":
    main()
