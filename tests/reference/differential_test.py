#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Differential tests: the production calculation against the exact model in
extended_model.py, byte for byte.

  model     the model itself against the worked examples of the calculation
  operations  each extended operation (multiply, divide, add, subtract, root, store to
            double, rounding to an integer, comparison, the arctangent) bit for bit, via
            operations_probe: on every platform, where there is no x87 unit to compare with
  feldwert  FeldWert bit for bit (80-bit result or the fault), via feldwert_probe
  format    FormatMoment and MakeResultText on double bit patterns, via format_probe
  batch     every output byte of kelvamor-calc --batch, with the hinge angle carried
            from line to line

The inputs are random but fixed by --seed; --scale N multiplies the counts for a long run
by hand, for instance:

  python3 tests/reference/differential_test.py --calc build/ref/cli/kelvamor-calc \\
      --fpatan-probe build/ref/tests/reference/kelvamor_fpatan_probe \\
      --feldwert-probe build/ref/tests/reference/kelvamor_feldwert_probe \\
      --format-probe build/ref/tests/reference/kelvamor_format_probe --scale 20 --seed 7
"""

from __future__ import annotations

import argparse
import functools
import math
import random
import struct
import subprocess
import sys
import time
from fractions import Fraction

import extended_model as em

# FeldWert depends on the text alone; the batch part converts every text twice (once to
# collect the arctangent arguments), and long texts cost milliseconds.
em.FeldWert = functools.lru_cache(maxsize=None)(em.FeldWert)

# ---------------------------------------------------------------------------------------
# Running the programs


def run(program, data: bytes, args=()):
    proc = subprocess.run([program, *args], input=data, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, check=False)
    return proc.returncode, proc.stdout, proc.stderr


class Fpatan:
    """FPATAN(y, 1) from fpatan_probe, one process per batch of arguments."""

    def __init__(self, probe):
        self.probe = probe
        self.table = em.ArctanTable()

    def fill(self, keys):
        keys = sorted(set(keys) - self.table.known.keys())
        if not keys:
            return
        rc, out, err = run(self.probe, "".join(k + "\n" for k in keys).encode())
        if rc != 0:
            raise SystemExit("fpatan_probe failed: " + err.decode(errors="replace"))
        results = out.decode().split()
        assert len(results) == len(keys), "fpatan_probe gave %d results for %d" % (
            len(results), len(keys))
        for k, r in zip(keys, results):
            self.table.known[k] = em.ext_from_bits(r)


def show(text: bytes, limit=60) -> str:
    if len(text) <= limit:
        return repr(text)
    return "%r...(%d bytes)" % (text[:limit], len(text))


class Report:
    def __init__(self, name):
        self.name = name
        self.cases = 0
        self.failures = []

    def check(self, what, expected, actual):
        self.cases += 1
        if expected != actual:
            self.failures.append((what, expected, actual))

    def finish(self, started):
        print("%s: %d cases, %d mismatches, %.1f s" % (
            self.name, self.cases, len(self.failures), time.time() - started))
        for what, expected, actual in self.failures[:40]:
            print("  MISMATCH %s\n    expected %r\n    actual   %r" % (what, expected, actual))
        if len(self.failures) > 40:
            print("  ... and %d more" % (len(self.failures) - 40))
        return not self.failures


# ---------------------------------------------------------------------------------------
# Field texts

DEFAULTS = em.DEFAULT_TEXTS

SPECIAL_TEXTS = [
    b"", b"-", b"+", b" ", b"   ", b"e5", b"E5", b"-.", b"-0", b"+0", b".", b"5.", b".5",
    b"1e", b"1e+", b"1e-", b"1.5e", b"1.5e-", b"1.5e-3", b"1.e5", b"-2.5e+2", b"00012",
    b"5.5.5", b"1e5e", b"0x10", b"$10", b"0,9", b"1,5", b"12abc", b"abc", b"--5", b"+-5",
    b"- 5", b"   7.25", b"7 ", b"-7 ", b"0.9 ", b"2.5 ", b"1e309", b"1e-400", b"1e5000",
    b"9e4932", b"1.2e4932", b"1.1e4932", b"1e4932", b"1e-5000", b"0e5119", b"0e5120",
    b"1e5120", b"-1e5120", b"1e99999999999", b"1e-5120", b"-1e-5120", b"1e-99999999999",
    b"-0e5120", b"-0e-5120", b"1e5119", b"1e-5119", b"0.0", b"-0.0", b"-0e5", b"\xa010",
    b"10\xa0", b"+.e", b"-.e1", b".e", b"0.000", b"1E+0", b"1e00000000000000000000001",
    b"4.9e-324", b"2.4703282292062327e-324", b"2.4703282292062328e-324", b"5e-324",
    b"1.7976931348623157e308", b"1.7976931348623158e308", b"1.797693134862315807e308",
    b"1.797693134862315808e308", b"1.18973149535723176502e4932",
    b"1.18973149535723176508e4932", b"1.1897314953572317650e4932", b"3.6e-4951",
    b"3.64519953188247460252e-4951", b"1.82259976594123730126e-4951", b"1.8e-4951",
    b"2" + b"0" * 4932, b"1" + b"0" * 4932, b"1." + b"0" * 4932, b"1." + b"0" * 4933,
    b"0." + b"0" * 130 + b"1e140", b"0" * 5000 + b"1", b"1e" + b"0" * 3000 + b"5",
    b"-1e-" + b"9" * 40, b"1" * 19, b"1" * 20, b"18446744073709551615",
    b"18446744073709551616", b"18446744073709551617", b"36893488147419103233",
    b"9007199254740993", b"9007199254740995", b"0.05", b"0.25", b"9.95",
]

# texts of a hundred thousand characters: the scan must take every one of them
HUGE_TEXTS = [
    b"0." + b"0" * 100000 + b"1e100001", b"1" + b"0" * 100000, b" " * 100000 + b"-5",
    b"5" + b" " * 100000, b"0" * 100000 + b"7.5", b"-0." + b"0" * 100000 + b"e99999",
    b"9." + b"0" * 99998 + b"e-99998",
]

ORDINARY_SCALE = [30.0, 170.0, 40.0, 450.0, 9.0, 0.9, 7.5, 16.0]


def ordinary_text(rng: random.Random, field: int) -> bytes:
    v = ORDINARY_SCALE[field] * rng.choice([rng.uniform(0.2, 2.5), rng.uniform(0.01, 20)])
    if rng.random() < 0.1:
        v = -v
    if rng.random() < 0.15:
        return (b"%d" % round(v))
    return ("%.*f" % (rng.randint(0, 4), v)).encode()


def random_shape(rng: random.Random, control: bool) -> bytes:
    """A text of any shape: blanks, signs, digit runs, points, exponents, junk."""
    junk = b" ,x$.eE+-\xa0\xe4\r\x7f\xff" + (b"\t\x00\n" if control else b"")
    parts = []
    parts.append(b" " * rng.choice([0, 0, 0, 1, 3]))
    parts.append(rng.choice([b"", b"", b"", b"-", b"+", b"--", b"+-", b"- "]))
    parts.append(digits(rng, rng.choice([0, 1, 1, 2, 3, 5, 8, 17, 19, 20, 25])))
    if rng.random() < 0.6:
        parts.append(b".")
        parts.append(digits(rng, rng.choice([0, 1, 2, 3, 6, 12, 20])))
    if rng.random() < 0.4:
        parts.append(rng.choice([b"e", b"E"]))
        parts.append(rng.choice([b"", b"-", b"+"]))
        parts.append(digits(rng, rng.choice([0, 1, 1, 2, 3, 4, 12])))
    if rng.random() < 0.3:
        parts.append(bytes([rng.choice(junk)]))
        if rng.random() < 0.5:
            parts.append(digits(rng, rng.randint(0, 3)))
    text = b"".join(parts)
    if rng.random() < 0.05:
        pos = rng.randint(0, len(text))
        text = text[:pos] + bytes([rng.choice(junk)]) + text[pos:]
    return text


def digits(rng, n, first_nonzero=False) -> bytes:
    if n == 0:
        return b""
    s = "".join(rng.choice("0123456789") for _ in range(n))
    if first_nonzero:
        s = rng.choice("123456789") + s[1:]
    return s.encode()


def long_text(rng: random.Random) -> bytes:
    """Hundreds to thousands of digits: the mantissa passes 2^64 and rounds each step."""
    n = rng.randint(100, 3000)
    body = digits(rng, n, first_nonzero=True)
    shape = rng.randrange(4)
    if shape == 0:  # a point somewhere, an exponent that brings it into view
        pos = rng.randint(1, n)
        return body[:pos] + b"." + body[pos:] + b"e" + str(rng.randint(-30, 30) - pos).encode()
    if shape == 1:  # leading zeros after the point
        return b"0." + b"0" * rng.randint(0, 300) + body + b"e" + str(n + rng.randint(-5, 5)).encode()
    if shape == 2:  # a long integer, then junk that ends the scan
        return body + rng.choice([b"", b" ", b",5", b"x"])
    return b"-" + body[:1] + b"." + body[1:] + rng.choice([b"", b"e-3", b"E+2"])


def limit_text(rng: random.Random) -> bytes:
    """Exponents near +-5120 and values near the extended and double limits."""
    kind = rng.randrange(6)
    mant = digits(rng, rng.randint(1, 22), first_nonzero=True)
    pos = rng.randint(1, len(mant))
    k = len(mant) - pos
    body = mant[:pos] + b"." + mant[pos:]
    sign = rng.choice([b"", b"", b"-"])
    if kind == 0:  # e - k near +-5120
        target = rng.choice([1, -1]) * (5120 + rng.randint(-3, 3))
        return sign + body + b"e" + str(target + k).encode()
    if kind == 1:  # around the largest extended value, about 1.19e4932
        return sign + perturbed_prefix(rng, EXT_MAX_DIGITS) + b"e4932"
    if kind == 2:  # around the largest double, 1.7976931348623157e308
        return sign + perturbed_prefix(rng, DBL_LIMIT_DIGITS) + b"e308"
    if kind == 3:  # around the double and extended subnormal limits
        return sign + rng.choice([
            perturbed_prefix(rng, b"4.9406564584124654") + b"e-324",
            perturbed_prefix(rng, b"2.4703282292062327") + b"e-324",
            perturbed_prefix(rng, b"3.6451995318824746") + b"e-4951",
            perturbed_prefix(rng, b"1.8225997659412373") + b"e-4951",
        ])
    if kind == 4:  # exponents in every table combination
        return sign + body + b"e" + str(rng.randint(-4960, 4940)).encode()
    return sign + body + b"e" + rng.choice([b"4932", b"4931", b"4933", b"309", b"308",
                                            b"-4950", b"-4951", b"-324", b"-308"])


def exponent_text(rng: random.Random) -> bytes:
    """Exponent parts that only make sense together with the digit count k after the
    point: e beyond 5120 while e - k is not, e - k beyond -5120 while the value is not
    small, and exponents too long for any machine integer."""
    kind = rng.randrange(5)
    zeros = rng.randint(1, 600)
    if kind == 0:  # "0.000...01e5200": e - k below 5120 although e is above it
        return b"0." + b"0" * zeros + b"1e" + str(5120 + rng.randint(-10, 10) + zeros - rng.randint(-3, 300)).encode()
    if kind == 1:  # "1000...0e-5200": scaled to +0 although the value is large
        return b"1" + b"0" * zeros + b"e-" + str(5120 + rng.randint(-5, 200)).encode()
    if kind == 2:  # digits after the point count in k, with or without an exponent
        return b"7." + digits(rng, zeros) + rng.choice([b"", b"e" + str(rng.randint(-5200, 5200)).encode()])
    if kind == 3:  # exponent runs with many leading zeros
        return b"2.5e" + rng.choice([b"", b"-", b"+"]) + b"0" * zeros + digits(rng, rng.randint(1, 5))
    return rng.choice([b"", b"-"]) + digits(rng, rng.randint(1, 3), True) + b"." + b"0" * rng.choice([0, zeros]) + b"e" + rng.choice([
        b"9223372036854775807", b"9223372036854775808", b"-9223372036854775808",
        b"-9223372036854775809", b"18446744073709551615", b"18446744073709551616",
        b"18446744073709551617", b"-18446744073709551617", b"4294967296", b"4294967297",
        b"-4294967295", b"2147483648", b"-2147483649", b"99999999999999999999999999999"])


def far_point_text(rng: random.Random) -> bytes:
    """Thousands of zeros after the point and an exponent beyond 5120 that they bring
    back into range: e - k is what counts, not e."""
    zeros = rng.randint(5000, 20000)
    return b"0." + b"0" * zeros + digits(rng, rng.randint(1, 3), True) + b"e" + str(
        zeros + rng.choice([rng.randint(-30, 30), rng.randint(4900, 5125)])).encode()


def _decimal_prefix(num: int, den: int, n: int) -> bytes:
    """The first n significant digits of num/den (>= 1) as "d.ddd"."""
    s = str(num * 10 ** n // den)
    return (s[0] + "." + s[1:n]).encode()


# digits of the largest extended value and of the double overflow threshold
EXT_MAX_DIGITS = _decimal_prefix(((1 << 64) - 1) << 16320, 10 ** 4932, 26)
DBL_LIMIT_DIGITS = _decimal_prefix((1 << 1024) - (1 << 970), 10 ** 308, 26)


def perturbed_prefix(rng, text: bytes) -> bytes:
    n = rng.randint(2, len(text))
    head = bytearray(text[:n])
    if rng.random() < 0.5 and n > 2:
        i = rng.randrange(2, n)
        head[i] = rng.choice(b"0123456789")
    return bytes(head) + digits(rng, rng.choice([0, 0, 1, 3]))


# ---------------------------------------------------------------------------------------
# Texts whose extended value lies halfway between two doubles


def exact_decimal(text: bytes):
    """The exact value of a plain decimal text ("-12.5e3") as (num, den)."""
    t = text.decode("latin-1")
    mant, _, exp = t.lower().partition("e")
    neg = mant.startswith("-")
    mant = mant.lstrip("+-")
    ip, _, fp = mant.partition(".")
    num = int((ip + fp) or "0")
    e = int(exp or "0") - len(fp)
    if neg:
        num = -num
    return (num * 10 ** e, 1) if e >= 0 else (num, 10 ** -e)


def is_double_halfway(x) -> bool:
    """Whether a finite extended value lies exactly halfway between two doubles."""
    s, m, e = x
    if m is None or m == 0:
        return False
    top = m.bit_length() - 1 + e
    half_quantum = max(top - 52, -1074) - 1
    shift = e - half_quantum  # x = m * 2^shift half-quanta
    if shift >= 0:
        return shift == 0 and m & 1 == 1
    return m % (1 << -shift) == 0 and (m >> -shift) & 1 == 1


def halfway_texts(rng: random.Random, count: int, budget: int):
    """Decimal texts whose FeldWert value lies halfway between two doubles and whose
    stored double therefore differs from the correctly rounded one.

    Half of them are 20 to 26 digit decimals built around a chosen halfway point; the
    others are short (four to seven digits, M / 10^k), found by scanning mantissas with a
    cheap integer filter, at most `budget` of them."""
    found = []
    tries = 0
    while len(found) < count // 2 and tries < 50 * count:
        tries += 1
        h = Fraction(2 * rng.randrange(1 << 52, 1 << 53) + 1) * Fraction(2) ** rng.randint(-70, 70)
        p = rng.randint(20, 26) - (math.floor(math.log10(h)) + 1)
        text = b"%de%d" % (round(h * Fraction(10) ** p), -p)
        if keep_halfway(text):
            found.append(text)
    scanned = 0
    while len(found) < count and scanned < budget:
        k = rng.randint(1, 7)
        ndig = rng.randint(4, 7)
        den = 10 ** k
        start = rng.randrange(10 ** (ndig - 1), 10 ** ndig - 2000)
        for M in range(start, start + 2000):
            scanned += 1
            if fast_halfway(M, den):
                text = b"%d" % M
                text = text[:-k] + b"." + text[-k:] if k < len(text) else b"0." + text.rjust(k, b"0")
                if keep_halfway(text):
                    found.append(text)
    return found


def fast_halfway(M: int, den: int) -> bool:
    """Cheap filter: does M / den, rounded once to 64 bits, lie halfway between doubles?"""
    t = 64 - (M.bit_length() - den.bit_length())  # M * 2^t / den in [2^62, 2^65)
    q, r = divmod(M << t, den)
    while q >= 1 << 64:
        t -= 1
        q, r = divmod(M << t, den)
    while q < 1 << 63:
        t += 1
        q, r = divmod(M << t, den)
    if 2 * r > den or (2 * r == den and q & 1):
        q += 1
    return (q & 0x7FF) == 0x400


def keep_halfway(text: bytes) -> bool:
    x = em.FeldWert(text)
    if not is_double_halfway(x):
        return False
    num, den = exact_decimal(text)
    direct = em.from_rational(num, den, em.DOUBLE)
    return direct != em.store_double(x)


# ---------------------------------------------------------------------------------------
# Doubles for FormatMoment


def dbl(v: float):
    return struct.unpack("<Q", struct.pack("<d", v))[0]


def neighbours(bits: int, spread=2):
    for d in range(-spread, spread + 1):
        b = bits + d
        if 0 <= b < 0x7FF0000000000000:
            yield b


def format_cases(rng: random.Random, scale: float):
    cases = set()
    special = [0.0, 0.04, 0.05, 0.15, 0.25, 0.35, 1.25, 2.25, 2.45, 9.95, 9.96, 10.0, 16.0,
               100.0, 4.24, 1.99, 2.0 ** 120, 1.06e37, 1e100, 1e40, 1.7976931348623157e308,
               5e-324, 2.2250738585072014e-308, 9.95e36, 9.95e35, 9.5e36, 1.5, 0.45, 0.55]
    for v in special:
        cases.update(neighbours(dbl(v), 3))
    for p in range(0, 40):
        cases.update(neighbours(dbl(10.0 ** p), 2))
        cases.update(neighbours(dbl(16 * 10.0 ** p), 2))  # the two-pass scaling
        cases.update(neighbours(dbl(9.95 * 10.0 ** p), 2))
        cases.update(neighbours(dbl(2.0 ** (p + 100)), 1))
    cases.update(neighbours(0x7FF0000000000000 - 1, 0))
    cases.update([0x7FF0000000000000])  # +inf
    for _ in range(int(3000 * scale)):  # x.x5 ties and the doubles around them
        whole = rng.choice([rng.randint(0, 20), rng.randint(0, 10 ** 6), rng.randint(0, 10 ** 15)])
        tenths = rng.randint(0, 9)
        v = whole + tenths / 10 + 0.05
        cases.update(neighbours(dbl(v), rng.randint(0, 2)))
        cases.add(dbl(whole + rng.choice([0.25, 0.75])))
    for _ in range(int(8000 * scale)):  # anything at all
        b = rng.getrandbits(64) & 0x7FFFFFFFFFFFFFFF
        if b >= 0x7FF0000000000000:
            continue
        cases.add(b)
    for _ in range(int(8000 * scale)):  # every scale that prints digits
        cases.add(dbl(rng.uniform(1, 10) * 10.0 ** rng.randint(-20, 40)))
    out = []
    for b in sorted(cases):
        out.append(b)
        out.append(b | (1 << 63))
    return out


# ---------------------------------------------------------------------------------------
# The parts


def part_model(args) -> bool:
    """The model against the worked examples of the calculation it models."""
    report = Report("model")
    started = time.time()
    fw_examples = [
        (b"", (0, 1)), (b"30", (30, 1)), (b"   7.25", (29, 4)), (b"7 ", (7, 1)),
        (b"-7 ", (7, 1)), (b"0.9 ", (9, 1)), (b"0,9", (0, 1)), (b"1,5", (1, 1)),
        (b"12abc", (12, 1)), (b"abc", (0, 1)), (b"-", (0, 1)), (b"+", (0, 1)),
        (b"   ", (0, 1)), (b"--5", (0, 1)), (b"+-5", (0, 1)), (b"- 5", (0, 1)), (b".", (0, 1)),
        (b"5.", (5, 1)), (b".5", (1, 2)), (b"e5", (0, 1)), (b"1e", (1, 1)), (b"1e+", (1, 1)),
        (b"1.5e", (15, 1)), (b"1.e5", (100000, 1)), (b"-2.5e+2", (-250, 1)),
        (b"00012", (12, 1)), (b"5.5.5", (55, 1)), (b"1e5e", (1, 1)), (b"0x10", (0, 1)),
        (b"$10", (0, 1)), (b"0e5119", (0, 1)), (b"1.", (1, 1)),
        (b"1." + b"0" * 4932, (1, 1)), (b"0." + b"0" * 130 + b"1e140", (10 ** 9, 1)),
        (b"2.5 ", (25, 1)),
    ]
    for text, (n, d) in fw_examples:
        x = em.FeldWert(text)
        report.check("FeldWert %s value" % show(text), Fraction(n, d), Fraction(*em.to_fraction(x)))
    signs = [(b"-.", em.NEG_ZERO), (b"-0", em.NEG_ZERO), (b"1e5120", em.POS_INF),
             (b"0e5120", em.POS_INF), (b"1e99999999999", em.POS_INF), (b"-1e5120", em.NEG_INF),
             (b"1e-5120", em.ZERO), (b"1e-99999999999", em.ZERO), (b"-1e-5120", em.NEG_ZERO),
             (b"1e-5000", em.ZERO)]
    for text, want in signs:
        report.check("FeldWert %s" % show(text), em.ext_bits(want), em.ext_bits(em.FeldWert(text)))
    stored = [(b"0.9", 0.9), (b"1.5e-3", 0.0015), (b"7.5", 7.5), (b"1e-400", 0.0)]
    for text, want in stored:
        report.check("stored %s" % show(text), dbl(want),
                     em.double_bits(em.store_double(em.FeldWert(text))))
    report.check("0.9 in extended", em.ext_bits(em.from_rational(9, 10)),
                 em.ext_bits(em.FeldWert(b"0.9")))
    for text in [b"1e5000", b"9e4932", b"1.2e4932", b"2" + b"0" * 4932, b"1." + b"0" * 4933]:
        report.check("FeldWert %s overflows" % show(text), "EOverflow", fault_of(em.FeldWert, text))
    for text in [b"1e309", b"1" + b"0" * 4932]:
        x = em.FeldWert(text)
        report.check("%s stored overflows" % show(text), "EOverflow", fault_of(em.store_double, x))
    # the tables: exact up to 10^27, and 10^28 is not
    report.check("10^27 exact", (10 ** 27, 1), em.to_fraction(em.POW_SMALL[27]))
    report.check("10^28 rounded", False, em.to_fraction(em.POW_SMALL[28]) == (10 ** 28, 1))

    fm = [
        (0.0, "  0.0"), (-0.0, " -0.0"), (0.04, "  0.0"), (-0.04, " -0.0"), (0.05, "  0.1"),
        (0.15, "  0.1"), (0.25, "  0.3"), (-0.25, " -0.3"), (0.35, "  0.3"), (1.25, "  1.3"),
        (2.25, "  2.3"), (2.45, "  2.5"), (9.95, "  9.9"), (9.96, " 10.0"), (-9.96, "-10.0"),
        (100.0, "100.0"), (-100.0, "-100.0"), (1e8, "100000000.0"), (1e9, "1000000000.0"),
        (2.0 ** 120, " 1.3E+0036"), (1.06e37, " 1.1E+0037"), (1e100, " 1.0E+0100"),
        (-1e40, "-1.0E+0040"), (1.7976931348623157e308, " 1.8E+0308"), (5e-324, "  0.0"),
        (float("inf"), " +Inf"), (float("-inf"), " -Inf"), (1e20, "1" + "0" * 20 + ".0"),
    ]
    below_005 = dbl(0.05) - 1
    fm_bits = [(dbl(v), t) for v, t in fm] + [
        (below_005, "  0.1"), (below_005 | 1 << 63, " -0.1"), (below_005 - 1, "  0.0")]
    for bits, text in fm_bits:
        report.check("FormatMoment %016X" % bits, text, em.FormatMoment(em.double_from_bits(bits)))
    below_2_120 = em.FormatMoment(em.double_from_bits(dbl(2.0 ** 120) - 1))
    report.check("below 2^120 is written out: 37 digits, the point, a zero", (39, True),
                 (len(below_2_120), below_2_120.endswith(".0")))
    labels = [
        (4.24, "  4.2 Ncm"), (1e8, "100000000.0 Ncm"), (1e9, "1000000000.0 Nc"),
        (1e10, "10000000000.0 N"), (1e11, "100000000000.0 "), (-1e11, "-100000000000.0"),
        (1e12, "1000000000000.0"), (1e13, "10000000000000."), (1e20, "100000000000000"),
        (2.0 ** 120, " 1.3E+0036 Ncm"), (float("inf"), " +Inf Ncm"), (-100.0, "-100.0 Ncm"),
    ]
    for v, text in labels:
        report.check("MakeResultText %r" % v, text, em.MakeResultText(em.double_from_bits(dbl(v)), False))
    report.check("MakeResultText on an input error", "Eingabefehler",
                 em.MakeResultText(em.double_from_bits(dbl(4.24)), True))

    # recalculations: (changes from the defaults, MR, SR to 3 significant digits or a text)
    fpatan = Fpatan(args.fpatan_probe)
    recalcs = [
        ({}, ("  4.2 Ncm", "  2.0 Ncm"), (4.24, 1.99)),
        ({2: b"85"}, None, (18.2, 8.53)),
        ({2: b"200"}, ("Eingabefehler", "Eingabefehler"), None),
        ({2: b"170"}, "EZeroDivide", None),
        ({0: b"0"}, ("  0.0 Ncm", "  0.0 Ncm"), None),
        ({3: b"-450"}, None, (-4.24, -1.99)),
        ({4: b"-9"}, None, (-1.13, -0.53)),
        ({1: b"-170", 2: b"-40"}, ("  4.2 Ncm", "  2.0 Ncm"), (4.24, 1.99)),
        ({5: b"0"}, None, (2.68, None)),
        ({4: b"0"}, None, (1.55, None)),
        ({0: b"1e200"}, "EOverflow", None),
        ({1: b"0"}, "EZeroDivide", None),
        ({1: b"0", 2: b"0"}, "EInvalidOp", None),
        ({1: b"-170"}, "EInvalidOp", None),
        ({2: b"0"}, "EZeroDivide", None),
        ({7: b""}, "EZeroDivide", None),
        ({7: b"", 0: b"0"}, "EInvalidOp", None),
        ({1: b"1e5000"}, "EOverflow", None),
        ({1: b"1e309"}, "EOverflow", None),
    ]
    lines = []
    for changes, _, _ in recalcs:
        texts = list(DEFAULTS)
        for i, t in changes.items():
            texts[i] = t
        lines.append(texts)
    sequences = [  # the first change after start, then the horn emptied
        [{2: b"400"}, {2: b"400", 7: b""}],
        [{}, {2: b"400"}, {2: b"400", 7: b""}],
    ]
    seq_lines = [[apply(DEFAULTS, c) for c in seq] for seq in sequences]
    fpatan.fill(collect_quotients(lines + [l for s in seq_lines for l in s]))
    for (changes, want_text, want_values), texts in zip(recalcs, lines):
        st = em.CalcState()
        try:
            got = em.MomenteRechnen(st, texts, fpatan.table)
        except em.MathFault as f:
            report.check("MomenteRechnen %r" % changes, want_text, f.kind)
            continue
        if want_text is not None:
            report.check("MomenteRechnen %r texts" % changes, want_text, got)
        if want_values is not None:
            for name, want in zip(("MR", "SR"), want_values):
                if want is not None:
                    n, d = em.to_fraction(getattr(st, name))
                    significant = len(str(abs(want)).replace(".", "").lstrip("0"))
                    report.check("MomenteRechnen %r %s" % (changes, name), want,
                                 float("%.*g" % (significant, n / d)))
    outcomes = []
    for seq in seq_lines:
        st = em.CalcState()
        res = []
        for texts in seq:
            try:
                res.append(em.MomenteRechnen(st, texts, fpatan.table))
            except em.MathFault as f:
                res.append(f.kind)
        outcomes.append(res)
    e2 = ("Eingabefehler", "Eingabefehler")
    report.check("input error first, then horn emptied", [e2, "EInvalidOp"], outcomes[0])
    report.check("after a valid line", [("  4.2 Ncm", "  2.0 Ncm"), e2, "EZeroDivide"],
                 outcomes[1])
    return report.finish(started)


def apply(base, changes):
    texts = list(base)
    for i, t in changes.items():
        texts[i] = t
    return texts


def fault_of(fn, *a):
    try:
        fn(*a)
    except em.MathFault as f:
        return f.kind
    return None


def collect_quotients(lines):
    keys = []
    for texts in lines:
        if len(texts) != 8:
            continue
        q = em.hinge_quotient(em.CalcState(), texts)
        if q is not None:
            keys.append(em.ext_bits(q))
    return keys


def part_feldwert(args) -> bool:
    rng = random.Random(args.seed * 1000 + 1)
    report = Report("feldwert")
    started = time.time()
    texts = SPECIAL_TEXTS + HUGE_TEXTS
    n = int(4000 * args.scale)
    for _ in range(n):
        texts.append(random_shape(rng, control=True))
    for f in range(8):
        for _ in range(int(150 * args.scale)):
            texts.append(ordinary_text(rng, f))
    for _ in range(int(1500 * args.scale)):
        texts.append(limit_text(rng))
    for _ in range(int(25 * args.scale)):
        texts.append(long_text(rng))
    for _ in range(int(300 * args.scale)):
        texts.append(exponent_text(rng))
    for _ in range(int(10 * args.scale)):
        texts.append(far_point_text(rng))
    halfway = halfway_texts(rng, int(40 * args.scale), int(300000 * args.scale))
    texts.extend(halfway)
    # every table combination of Zehnerpotenz, both directions
    for e in range(-5121, 5122, 37 if args.scale < 4 else 1):
        texts.append(b"1.7e%d" % e)
    data = b"".join(t.hex().encode() + b"\n" for t in texts)
    rc, out, err = run(args.feldwert_probe, data)
    if rc != 0:
        print("feldwert_probe failed:", err.decode(errors="replace"))
        return False
    results = out.decode().split("\n")[:-1]
    report.check("feldwert_probe line count", len(texts), len(results))
    for text, actual in zip(texts, results):
        try:
            expected = em.ext_bits(em.FeldWert(text))
        except em.MathFault as f:
            expected = f.kind
        report.check("FeldWert(%s)" % show(text), expected, actual)
    print("  (%d halfway texts among them)" % len(halfway))
    return report.finish(started)


def part_format(args) -> bool:
    rng = random.Random(args.seed * 1000 + 2)
    report = Report("format")
    started = time.time()
    cases = format_cases(rng, args.scale)
    data = b"".join(b"%016X\n" % b for b in cases)
    rc, out, err = run(args.format_probe, data)
    if rc != 0:
        print("format_probe failed:", err.decode(errors="replace"))
        return False
    results = out.decode("latin-1").split("\n")[:-1]
    report.check("format_probe line count", len(cases), len(results))
    for bits, actual in zip(cases, results):
        v = em.double_from_bits(bits)
        expected = "[%s]\t[%s]\t[%s]" % (em.FormatMoment(v), em.MakeResultText(v, False),
                                         em.MakeResultText(v, True))
        report.check("FormatMoment(%016X)" % bits, expected, actual)
    return report.finish(started)


# ---------------------------------------------------------------------------------------
# The extended operations one by one


EXT_MAX = (0, (1 << 64) - 1, 16383 - 63)
EXT_TRUE_MIN = (0, 1, -16445)
EXT_MIN_NORMAL = (0, 1 << 63, -16382 - 63)
SPECIAL_OPERANDS = [em.ZERO, em.NEG_ZERO, em.ONE, em.neg(em.ONE), em.POS_INF, em.NEG_INF,
                    EXT_MAX, em.neg(EXT_MAX), EXT_TRUE_MIN, em.neg(EXT_TRUE_MIN), EXT_MIN_NORMAL,
                    (0, 3, -1), (0, (1 << 64) - 1, -64)]


def random_significand(rng: random.Random) -> int:
    """64 bits with the integer bit set; often with long runs of equal low bits, the
    operands whose exact results land on or next to a rounding tie."""
    m = rng.getrandbits(64) | (1 << 63)
    r = rng.random()
    if r < 0.15:
        m &= ~((1 << rng.randrange(1, 63)) - 1)  # trailing zeros
    elif r < 0.25:
        m |= (1 << rng.randrange(1, 63)) - 1  # trailing ones
    return m


def random_operand(rng: random.Random, band: str, positive=False):
    """An extended value from a band of the exponent range: 'near1' (2^-20 .. 2^20, where
    the calculation lives), 'any' (the whole range), 'tiny' (subnormals and the smallest
    normals), 'huge' (the top of the range) or 'special'."""
    if band == "special":
        x = rng.choice(SPECIAL_OPERANDS)
    elif band == "tiny":
        if rng.random() < 0.5:
            x = (0, rng.getrandbits(rng.randrange(1, 64)) | 1, -16445)  # subnormal
        else:
            x = (0, random_significand(rng), -16445 + rng.randrange(0, 70))
    else:
        lo, hi = {"near1": (-20, 20), "any": (-16445 + 63, 16383), "huge": (16300, 16383)}[band]
        x = (0, random_significand(rng), rng.randint(lo, hi) - 63)
    if not positive and rng.random() < 0.5:
        x = em.neg(x)
    return x


def store_operand(rng: random.Random):
    """Values at and next to the midpoints between doubles, and around the double range's
    ends: the overflow threshold and the subnormals, whose midpoints lie higher up."""
    e = rng.choice([rng.randint(-30, 30), rng.randint(-1100, -1000), rng.randint(1000, 1023)])
    m = rng.getrandbits(64) | (1 << 63)
    below = max(e - 52, -1074) - (e - 63)  # significand bits below the double's last bit
    if 1 <= below <= 64:
        half = 1 << (below - 1)
        low = rng.choice([half, half - 1, half + 1, 0, 2 * half - 1])
        m = ((m >> below) << below | low) | (1 << 63)
    return (rng.getrandbits(1), m, e - 63)


def round_operand(rng: random.Random):
    """Non-negative values that round into [0, 2^63): halves, near-halves, and integers."""
    bits = rng.randint(0, 62)
    n = rng.getrandbits(bits) if bits else 0
    frac = rng.choice([(1, 1), (0, 1), (1, 2), (3, 4), (1, 4)])
    num = (n * frac[1] + frac[0]) if frac != (0, 1) else n
    x = em.from_rational(num, frac[1]) if num else em.ZERO
    if rng.random() < 0.2 and x[1]:
        x = (x[0], x[1] + rng.choice([-1, 1]), x[2])  # one unit beside
    return x


def fit(x):
    """x made a value of the extended format: rounded, and held at the largest finite."""
    try:
        return em._round(x[0], x[1], 1, x[2], em.EXTENDED)
    except em.MathFault:
        return EXT_MAX if x[0] == 0 else em.neg(EXT_MAX)


def operand_pair(rng: random.Random, op: str):
    bands = ["near1"] * 6 + ["any"] * 3 + ["tiny", "huge", "special"]
    a = random_operand(rng, rng.choice(bands))
    b = random_operand(rng, rng.choice(bands))
    r = rng.random()
    if op in ("add", "sub") and r < 0.3 and a[1] and b[1]:
        # magnitudes 0 to 66 binades apart: cancellation, ties and sticky bits
        b = fit((b[0], b[1], a[2] - rng.randint(0, 66)))
    elif op == "mul" and r < 0.2 and a[1] and b[1]:
        # products at the top and the bottom of the range
        b = fit((b[0], b[1], rng.choice([16383, -16382]) - a[2] - 126 + rng.randint(-2, 2)))
    elif op == "div" and r < 0.2 and a[1] and b[1]:
        b = fit((b[0], b[1], a[2] - rng.choice([16383, -16382]) + rng.randint(-2, 2)))
    return a, b


def expected_outcome(op: str, a, b=None):
    try:
        if op in ("mul", "div", "add", "sub"):
            return em.ext_bits(getattr(em, op)(a, b))
        if op == "sqrt":
            return em.ext_bits(em.sqrt(a))
        if op == "store":
            return "%016X" % em.double_bits(em.store_double(a))
        if op == "round":
            num, den = em.to_fraction(a)
            q, r = divmod(num, den)
            if 2 * r > den or (2 * r == den and q % 2):
                q += 1
            return "%016X" % q
        if op == "less":
            return "1" if em.compare(a, b) < 0 else "0"
    except em.MathFault as f:
        return f.kind
    raise ValueError(op)


def part_operations(args) -> bool:
    rng = random.Random(args.seed * 1000 + 4)
    report = Report("operations")
    started = time.time()
    n = int(6000 * args.scale)
    cases = []  # (op, operands)
    for op in ("mul", "div", "add", "sub", "less"):
        cases += [(op, operand_pair(rng, op)) for _ in range(n)]
        cases += [(op, (a, b)) for a in SPECIAL_OPERANDS for b in SPECIAL_OPERANDS]
    bands = ["near1"] * 6 + ["any"] * 3 + ["tiny", "huge", "special"]
    cases += [("sqrt", (random_operand(rng, rng.choice(bands), positive=rng.random() < 0.9),))
              for _ in range(n)]
    cases += [("sqrt", (a,)) for a in SPECIAL_OPERANDS]
    cases += [("store", (store_operand(rng),)) for _ in range(n)]
    cases += [("store", (a,)) for a in SPECIAL_OPERANDS]
    cases += [("round", (round_operand(rng),)) for _ in range(n)]
    # the hinge angle's arctangent: chord ratios sqrt(Lam) / sqrt(1 - Lam), and the range
    atans = [random_operand(rng, rng.choice(bands), positive=True) for _ in range(n // 3)]
    for _ in range(n):
        lam = em.from_rational(rng.randint(1, 10 ** 6 - 1), 10 ** 6)
        atans.append(em.div(em.sqrt(lam), em.sqrt(em.sub(em.ONE, lam))))
    cases += [("arctan", (a,)) for a in atans + SPECIAL_OPERANDS]

    data = "".join(op + "".join(" " + em.ext_bits(x) for x in xs) + "\n" for op, xs in cases)
    rc, out, err = run(args.operations_probe, ("arithmetic\n" + data).encode())
    if rc != 0:
        print("operations_probe failed:", err.decode(errors="replace"))
        return False
    results = out.decode().split("\n")[:-1]
    arithmetic, results = results[0], results[1:]
    report.check("operations_probe line count", len(cases), len(results))
    # The x87 build takes the hinge angle from FPATAN, the others round it correctly.
    fpatan = Fpatan(args.fpatan_probe) if arithmetic == "x87" else None
    if fpatan:
        fpatan.fill(em.ext_bits(x) for op, (x, *_) in cases if op == "arctan")
    undecided = 0
    faults = {}
    for (op, xs), actual in zip(cases, results):
        if op == "arctan":
            if fpatan:
                expected = em.ext_bits(fpatan.table.known[em.ext_bits(xs[0])])
            else:
                nearest = em.arctan_nearest(xs[0])
                if nearest is None:
                    undecided += 1
                    continue
                expected = em.ext_bits(nearest)
        else:
            expected = expected_outcome(op, *xs)
            if expected in em.MathFault.MESSAGES:
                faults[expected] = faults.get(expected, 0) + 1
        report.check("%s %s" % (op, " ".join(em.ext_bits(x) for x in xs)), expected, actual)
    print("  %s arithmetic; arctangent %s%s" % (
        arithmetic, "from FPATAN" if fpatan else "rounded to nearest",
        ", %d too close to a midpoint to decide" % undecided if undecided else ""))
    print("  expected faults: " + ", ".join("%s %d" % kv for kv in sorted(faults.items())))
    return report.finish(started)


# ---------------------------------------------------------------------------------------
# Batch


def batch_line(rng: random.Random, scale: float, halfway) -> list:
    texts = list(DEFAULTS)
    r = rng.random()
    if r < 0.30:
        for _ in range(rng.randint(1, 3)):
            f = rng.randrange(8)
            texts[f] = ordinary_text(rng, f)
    elif r < 0.50:
        for _ in range(rng.randint(1, 2)):
            texts[rng.randrange(8)] = random_shape(rng, control=False)
    elif r < 0.60:
        texts[rng.randrange(8)] = rng.choice(SPECIAL_TEXTS)
    elif r < 0.61:
        texts[rng.randrange(8)] = long_text(rng)
    elif r < 0.68:
        texts[rng.randrange(8)] = limit_text(rng)
    elif r < 0.70:
        texts[rng.randrange(8)] = exponent_text(rng) if rng.random() < 0.98 else far_point_text(rng)
    elif r < 0.75 and halfway:
        for _ in range(rng.randint(1, 4)):
            texts[rng.randrange(8)] = rng.choice(halfway)
    elif r < 0.87:
        # flap chord above the surface chord: Phi comes from an earlier line
        tf = rng.choice([170.0, rng.uniform(1, 500)])
        texts[1] = ("%.2f" % tf).encode()
        texts[2] = ("%.2f" % (tf * rng.uniform(1.001, 3))).encode()
        if rng.random() < 0.3:
            texts[7] = rng.choice([b"", b"0", b"-0", b"abc"])
        if rng.random() < 0.3:
            texts[rng.choice([0, 3, 5, 6])] = rng.choice([b"0", b"", b"-0"])
    else:
        # the faults of the model, and infinities travelling through it
        case = rng.randrange(9)
        if case == 0:
            texts[1] = b"0"
        elif case == 1:
            texts[1] = texts[2] = rng.choice([b"0", b"", b"-0"])
        elif case == 2:
            texts[2] = texts[1] = ordinary_text(rng, 1)
        elif case == 3:
            texts[1] = b"-" + texts[1]
        elif case == 4:
            texts[2] = rng.choice([b"0", b"-0", b""])
        elif case == 5:
            texts[7] = rng.choice([b"", b"0", b"-0"])
            if rng.random() < 0.5:
                texts[rng.choice([0, 3, 6])] = b"0"
        elif case == 6:
            texts[0] = rng.choice([b"1e200", b"1e150", b"1e100", b"3e76", b"1e-200"])
        elif case == 7:
            texts[rng.randrange(8)] = rng.choice([b"1e5120", b"-1e5120"])
            if rng.random() < 0.5:
                texts[rng.randrange(8)] = rng.choice([b"0", b"1e5120", b"-1e5120"])
        else:
            texts[rng.randrange(8)] = rng.choice([b"1e-320", b"4e-324", b"1e-310", b"1e300"])
    return texts


def amplified(rng: random.Random, texts):
    """The line with a speed that lifts the moments to 10^9..10^17, where the label shows
    13 to 15 significant digits: a difference of one unit in the last place of any
    intermediate value then shows in the text now and then, not only at a tenths tie."""
    texts = list(texts)
    if texts[0] == DEFAULTS[0]:
        texts[0] = ("%.*f" % (rng.randint(0, 3), 10 ** rng.uniform(5, 8.5))).encode()
    return texts


def expected_batch(lines, fpatan: Fpatan):
    """The expected output lines and exit status of one batch run."""
    st = em.CalcState()
    out = []
    status = 0
    for texts in lines:
        if len(texts) != 8:
            out.append(None)  # "error<TAB>reason"; the reason is free text
            status = 2
            continue
        try:
            hinge, servo = em.MomenteRechnen(st, texts, fpatan.table)
            out.append(("ok\t%s\t%s" % (hinge, servo)).encode("latin-1"))
        except em.MathFault as f:
            msg = f.message
            if msg and msg.encode("utf-8")[-1] > 0x2E:
                msg += "."
            out.append(("fault\t%s\t%s" % (f.kind, msg)).encode("utf-8"))
    return out, status


def batch_sessions(rng: random.Random, scale: float):
    halfway = halfway_texts(rng, int(20 * scale), int(150000 * scale))
    sessions = []
    main = []
    for _ in range(int(6000 * scale)):
        texts = batch_line(rng, scale, halfway)
        main.append(amplified(rng, texts) if rng.random() < 0.4 else texts)
    # lines that do not hold eight fields
    for _ in range(5):
        pos = rng.randrange(len(main))
        main.insert(pos, list(DEFAULTS)[: rng.choice([0, 1, 7, 8])] + rng.choice([[], [b""], [b"1", b"2"]]))
    sessions.append(main)
    # Phi carried over from the start, after faults and after valid lines
    first = apply(DEFAULTS, {2: b"400"})
    emptied = apply(DEFAULTS, {2: b"400", 7: b""})
    sessions += [
        [first, emptied],
        [emptied],
        [DEFAULTS, first, emptied],
        [apply(DEFAULTS, {2: b"85"}), first, apply(DEFAULTS, {2: b"400", 7: b"0"})],
        [apply(DEFAULTS, {2: b"170"}), emptied],
        [apply(DEFAULTS, {1: b"-170"}), first],
        [apply(DEFAULTS, {1: b"-170", 2: b"-40"}), apply(DEFAULTS, {1: b"-170", 2: b"-400"})],
        [apply(DEFAULTS, {2: b"-0"}), first, emptied],
        [apply(DEFAULTS, {0: b"1e5000"}), first],
        [apply(DEFAULTS, {f: t}) for f, t in enumerate(HUGE_TEXTS)],
    ]
    for _ in range(int(40 * scale)):
        sessions.append([batch_line(rng, scale, halfway) for _ in range(rng.randint(1, 6))])
    return sessions


def split_line(raw: bytes):
    line = raw[:-1] if raw.endswith(b"\n") else raw
    if line.endswith(b"\r"):
        line = line[:-1]
    return line.split(b"\t")


def part_batch(args) -> bool:
    rng = random.Random(args.seed * 1000 + 3)
    report = Report("batch")
    started = time.time()
    sessions = []
    for lines in batch_sessions(rng, args.scale):
        # now and then a CRLF ending; the fields as the tool sees them are those of the
        # raw line without its newline and one trailing CR
        raw = [b"\t".join(texts) + (b"\r\n" if i % 7 == 3 else b"\n") for i, texts in enumerate(lines)]
        sessions.append((raw, [split_line(r) for r in raw]))
    # the last line of a run may lack its newline
    raw, lines = sessions[-1]
    raw[-1] = raw[-1][:-1]
    sessions[-1] = (raw, [split_line(r) for r in raw])
    kinds = {}
    fpatan = Fpatan(args.fpatan_probe)
    fpatan.fill(collect_quotients([l for _, lines in sessions for l in lines]))
    for number, (raw, lines) in enumerate(sessions):
        expected, status = expected_batch(lines, fpatan)
        for want in expected:
            kind = b"error" if want is None else b"\t".join(want.split(b"\t")[:2])
            if kind.startswith(b"ok"):
                kind = b"ok Eingabefehler" if b"Eingabefehler" in want else b"ok number"
            kinds[kind] = kinds.get(kind, 0) + 1
        rc, out, err = run(args.calc, b"".join(raw), ["--batch"])
        actual = out.split(b"\n")
        report.check("session %d: output ends with a newline" % number, b"", actual[-1])
        actual = actual[:-1]
        report.check("session %d: exit status" % number, status, rc)
        report.check("session %d: line count" % number, len(expected), len(actual))
        for i, (texts, want, got) in enumerate(zip(lines, expected, actual)):
            what = "session %d line %d %s" % (number, i + 1, " | ".join(show(t, 30) for t in texts))
            if want is None:
                report.check(what, b"error\t", got[:6])
            else:
                report.check(what, want, got)
    print("  expected outcomes: " + ", ".join(
        "%s %d" % (k.decode().replace("\t", " "), n) for k, n in sorted(kinds.items())))
    return report.finish(started)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--calc", required=True)
    parser.add_argument("--fpatan-probe", required=True)
    parser.add_argument("--feldwert-probe", required=True)
    parser.add_argument("--format-probe", required=True)
    parser.add_argument("--operations-probe", required=True)
    parser.add_argument("--only", choices=["model", "operations", "feldwert", "format", "batch"],
                        action="append")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--scale", type=float, default=1.0, help="multiplies the case counts")
    args = parser.parse_args()
    parts = {"model": part_model, "operations": part_operations, "feldwert": part_feldwert,
             "format": part_format, "batch": part_batch}
    ok = True
    for name in args.only or list(parts):
        ok = parts[name](args) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
