# SPDX-License-Identifier: GPL-3.0-or-later
"""An exact model of Kelvamor's calculation, for differential testing.

Everything here is exact integer arithmetic: a value is the tuple (sign, m, e) meaning
(-1)^sign * m * 2^e, with m = None for an infinity. Rounding to the x87 extended format or
to an IEEE double is one explicit function, `_round`, applied to an exact rational. It
shares no code and no technique with the production library (which uses the hardware's
long double), so a wrong rounding, a missed fault or a mis-scaled table shows up as a
difference.

The one operation a rational model cannot reproduce is the x87 partial arctangent FPATAN,
whose last bit is the hardware's own. It is injected as a function (see `MomenteRechnen`);
the tests take it from the small fpatan_probe program.
"""

from __future__ import annotations

import math

# ---------------------------------------------------------------------------------------
# Formats and rounding

# (significand bits, exponent of the smallest subnormal quantum, 2^limit overflows)
EXTENDED = (64, -16445, 16384)  # normal minimum 2^-16382, largest finite below 2^16384
DOUBLE = (53, -1074, 1024)  # normal minimum 2^-1022, largest finite below 2^1024


class MathFault(Exception):
    """An arithmetic fault of the x87 unit under the control word 0x1332."""

    MESSAGES = {
        "EZeroDivide": "Gleitkommadivision durch Null",
        "EInvalidOp": "Ungültige Gleitkommaoperation",
        "EOverflow": "Gleitkommaüberlauf",
    }

    def __init__(self, kind: str):
        super().__init__(kind)
        self.kind = kind

    @property
    def message(self) -> str:
        return self.MESSAGES[self.kind]


def ZeroDivide():
    return MathFault("EZeroDivide")


def InvalidOp():
    return MathFault("EInvalidOp")


def Overflow():
    return MathFault("EOverflow")


ZERO = (0, 0, 0)
NEG_ZERO = (1, 0, 0)
ONE = (0, 1, 0)
POS_INF = (0, None, 0)
NEG_INF = (1, None, 0)


def is_inf(x):
    return x[1] is None


def is_zero(x):
    return x[1] == 0


def neg(x):
    return (1 - x[0], x[1], x[2])


def _round(sign: int, p: int, q: int, e2: int, fmt) -> tuple:
    """The value sign * p/q * 2^e2 (p >= 0, q > 0) rounded to nearest, ties to even.

    Subnormal results are rounded once at the fixed quantum of the format (the x87 unit
    with underflow masked does the same); a rounded magnitude of 2^limit or more raises
    overflow. Zero keeps the sign it is given.
    """
    prec, qmin, limit = fmt
    if p == 0:
        return (sign, 0, 0)
    # E with 2^E <= p/q * 2^e2 < 2^(E+1)
    E = p.bit_length() - q.bit_length() + e2
    k = E - e2
    if (p >= (q << k)) if k >= 0 else ((p << -k) >= q):
        pass
    else:
        E -= 1
    qe = max(E - prec + 1, qmin)
    shift = e2 - qe
    if shift >= 0:
        num, den = p << shift, q
    else:
        num, den = p, q << -shift
    n, r = divmod(num, den)
    twice = 2 * r
    if twice > den or (twice == den and (n & 1)):
        n += 1
    if n == 0:
        return (sign, 0, 0)
    if n.bit_length() + qe > limit:
        raise Overflow()
    if n.bit_length() > prec:  # carried into a new binade
        n >>= 1
        qe += 1
    return (sign, n, qe)


def from_rational(p: int, q: int, fmt=EXTENDED) -> tuple:
    """The rational p/q (any signs, q != 0) rounded to `fmt`."""
    sign = 1 if (p < 0) != (q < 0) else 0
    return _round(sign, abs(p), abs(q), 0, fmt)


def to_fraction(x):
    """The exact value of a finite x as (numerator, denominator)."""
    s, m, e = x
    v = m << e if e >= 0 else m
    d = 1 if e >= 0 else 1 << -e
    return (-v if s else v), d


def compare(a, b) -> int:
    """-1, 0 or 1 as a < b, a == b, a > b (infinities included, -0 == +0)."""
    def key_inf(x):
        return -1 if x[0] else 1

    if is_inf(a) or is_inf(b):
        ka = key_inf(a) if is_inf(a) else 0
        kb = key_inf(b) if is_inf(b) else 0
        return (ka > kb) - (ka < kb)
    an, ad = to_fraction(a)
    bn, bd = to_fraction(b)
    lhs, rhs = an * bd, bn * ad
    return (lhs > rhs) - (lhs < rhs)


# ---------------------------------------------------------------------------------------
# Extended operations with the faults of the x87 unit (invalid, zero divide and overflow
# unmasked; underflow, denormal and inexact masked). Operands are never NaN: every
# operation that would make one faults first.

def mul(a, b, fmt=EXTENDED):
    s = a[0] ^ b[0]
    if is_inf(a) or is_inf(b):
        if is_zero(a) or is_zero(b):
            raise InvalidOp()  # inf x 0
        return (s, None, 0)
    return _round(s, a[1] * b[1], 1, a[2] + b[2], fmt)


def div(a, b, fmt=EXTENDED):
    s = a[0] ^ b[0]
    if is_inf(a):
        if is_inf(b):
            raise InvalidOp()  # inf / inf
        return (s, None, 0)  # inf / finite, inf / 0 included: no fault
    if is_inf(b):
        return (s, 0, 0)
    if is_zero(b):
        raise InvalidOp() if is_zero(a) else ZeroDivide()
    if is_zero(a):
        return (s, 0, 0)
    return _round(s, a[1], b[1], a[2] - b[2], fmt)


def add(a, b, fmt=EXTENDED):
    if is_inf(a) or is_inf(b):
        if is_inf(a) and is_inf(b) and a[0] != b[0]:
            raise InvalidOp()  # inf - inf
        return a if is_inf(a) else b
    e = min(a[2], b[2])
    va = a[1] << (a[2] - e)
    vb = b[1] << (b[2] - e)
    total = (-va if a[0] else va) + (-vb if b[0] else vb)
    if total == 0:
        # An exact zero sum is +0 when rounding to nearest; only -0 + -0 stays -0.
        return (1 if (a[0] and b[0]) else 0, 0, 0)
    return _round(1 if total < 0 else 0, abs(total), 1, e, fmt)


def sub(a, b, fmt=EXTENDED):
    return add(a, neg(b), fmt)


def sqrt(a, fmt=EXTENDED):
    """The correctly rounded root; -0 gives -0, anything below -0 is invalid."""
    s, m, e = a
    if s and m != 0:
        raise InvalidOp()  # also -inf
    if m is None or m == 0:
        return a
    # Scale m * 2^e to N * 2^(2h) with N holding far more than twice the bits needed,
    # so that the integer root r of N (plus a half when inexact) rounds like the root.
    prec = fmt[0]
    want = 2 * prec + 8
    shift = max(0, want - m.bit_length())
    if (e - shift) % 2:
        shift += 1
    N = m << shift
    h = (e - shift) // 2
    r = math.isqrt(N)
    if r * r == N:
        return _round(0, r, 1, h, fmt)
    # strictly between r and r + 1: r + 1/2 rounds the same way, as no halfway point of
    # the rounding lies within a unit of r (r has far more than prec + 1 bits)
    return _round(0, 2 * r + 1, 2, h, fmt)


def store_double(x):
    """Rounds an extended value to double when it is stored in CalcState.

    An infinity is stored as it is; a finite value that rounds beyond the double range
    overflows.
    """
    if is_inf(x):
        return x
    return _round(x[0], x[1], 1, x[2], DOUBLE)


# ---------------------------------------------------------------------------------------
# Bit patterns

def ext_bits(x) -> str:
    """The 80-bit pattern of an extended value as 20 hex digits (sign+exponent, significand)."""
    s, m, e = x
    if m is None:
        se, sig = 0x7FFF, 1 << 63
    elif m == 0:
        se, sig = 0, 0
    else:
        if m.bit_length() > 64 or (m.bit_length() < 64 and e != -16445):
            # bring into canonical form: 64-bit significand or a subnormal
            shift = 64 - m.bit_length()
            if e - shift < -16445:
                shift = e + 16445
            m = m << shift if shift >= 0 else m >> -shift
            e -= shift
        if e == -16445 and m < (1 << 63):
            se, sig = 0, m
        else:
            se, sig = e + 63 + 16383, m
    return "%04X%016X" % (se | (s << 15), sig)


def ext_from_bits(text: str):
    v = int(text, 16)
    sig = v & ((1 << 64) - 1)
    se = v >> 64
    s, be = se >> 15, se & 0x7FFF
    if be == 0x7FFF:
        return (s, None, 0)
    if sig == 0:
        return (s, 0, 0)
    if be == 0:
        return (s, sig, -16445)
    return (s, sig, be - 16383 - 63)


def double_bits(x) -> int:
    s, m, e = x
    if m is None:
        return (s << 63) | (0x7FF << 52)
    if m == 0:
        return s << 63
    shift = 53 - m.bit_length()
    if e - shift < -1074:
        shift = e + 1074
    m = m << shift if shift >= 0 else m >> -shift
    e -= shift
    if m < (1 << 52):
        return (s << 63) | m
    return (s << 63) | ((e + 52 + 1023) << 52) | (m - (1 << 52))


def double_from_bits(v: int):
    s = v >> 63
    be = (v >> 52) & 0x7FF
    frac = v & ((1 << 52) - 1)
    if be == 0x7FF:
        if frac:
            raise ValueError("NaN is no moment")
        return (s, None, 0)
    if be == 0:
        return (s, frac, -1074) if frac else (s, 0, 0)
    return (s, frac | (1 << 52), be - 1023 - 52)


# ---------------------------------------------------------------------------------------
# Constants: each the extended value nearest to the real number, ties to even.

def _pi_scaled(bits: int) -> int:
    """floor(pi * 2^bits) to within a unit, by Machin's formula in integers."""
    guard = 32
    one = 1 << (bits + guard)

    def arctan_inv(x):
        total, term, k, sign = 0, one // x, 1, 1
        x2 = x * x
        while term:
            total += sign * (term // k)
            term //= x2
            k += 2
            sign = -sign
        return total

    pi = 16 * arctan_inv(5) - 4 * arctan_inv(239)
    return pi >> guard


_PI_BITS = 400
_PI = _pi_scaled(_PI_BITS)  # pi * 2^400, error below 2^-390 relative: far below any tie

TWO_PI = _round(0, 2 * _PI, 1, -_PI_BITS, EXTENDED)
FOUR_OVER_PI = _round(0, 4 << (2 * _PI_BITS), _PI, -_PI_BITS, EXTENDED)
C57_3 = from_rational(573, 10)
C0_7 = from_rational(7, 10)
C9_81 = from_rational(981, 100)


# ---------------------------------------------------------------------------------------
# The arctangent rounded to nearest extended, what the builds without the x87 unit compute
# for the hinge angle (FPATAN itself is not always correctly rounded; see the tests).

_ATAN_BITS = 200  # fixed-point fraction bits, far beyond the 64 of the result


def _atan_fixed(X: int, P: int):
    """arctan(X / 2^P) * 2^P for |X| <= 2^P / 2 by its series, and a bound of the error in
    units of 2^-P."""
    sign = -1 if X < 0 else 1
    X = abs(X)
    x2 = (X * X) >> P
    total, term, k = 0, X, 0
    while term:
        total += (term // (2 * k + 1)) * (-1 if k % 2 else 1)
        term = (term * x2) >> P
        k += 1
    return sign * total, k + 3


def arctan_nearest(x):
    """arctan(x) rounded to nearest extended, ties to even; None in the (never yet seen)
    case that the result lies too close to a midpoint for 200 bits to decide."""
    s, m, e = x
    P = _ATAN_BITS
    pi_p = _PI >> (_PI_BITS - P)  # pi * 2^P, floor, within a unit
    if m == 0:
        return x
    if m is None:  # arctan(+-inf) = +-pi/2
        lo_hi = [(pi_p >> 1) - 2, (pi_p >> 1) + 2]
        results = [_round(s, v, 1, -P, EXTENDED) for v in lo_hi]
        return results[0] if results[0] == results[1] else None
    if compare((0, m, e), (0, 1, -1)) <= 0:
        # |x| <= 1/2: x * S(x^2), S(z) = 1 - z/3 + z^2/5 - ..., relative to x
        shift = 2 * e + P
        Z = (m * m) << shift if shift >= 0 else (m * m) >> -shift
        total, term, k = 0, 1 << P, 0
        while term:
            total += (term // (2 * k + 1)) * (-1 if k % 2 else 1)
            term = (term * Z) >> P
            k += 1
        err = k + 3
        lo = _round(s, m * (total - err), 1, e - P, EXTENDED)
        hi = _round(s, m * (total + err), 1, e - P, EXTENDED)
        return lo if lo == hi else None
    if compare((0, m, e), (0, 1, 1)) < 0:
        # 1/2 < |x| < 2: pi/4 + arctan((x - 1) / (x + 1)), the argument within 1/3
        num, den = to_fraction((0, m, e))
        A, err = _atan_fixed(((num - den) << P) // (num + den), P)
        R = (pi_p >> 2) + A
    else:
        # |x| >= 2: pi/2 - arctan(1 / x)
        num, den = to_fraction((0, m, e))
        A, err = _atan_fixed((den << P) // num, P)
        R = (pi_p >> 1) - A
    err += 2
    lo = _round(s, R - err, 1, -P, EXTENDED)
    hi = _round(s, R + err, 1, -P, EXTENDED)
    return lo if lo == hi else None


def ext_int(n: int):
    return from_rational(n, 1)


# ---------------------------------------------------------------------------------------
# Zehnerpotenz and its three tables, each entry 10^n rounded to nearest extended
# (exact up to 10^27, the last power of ten below 2^64 times a power of two).

POW_SMALL = [from_rational(10 ** a, 1) for a in range(32)]  # 10^0 .. 10^31
POW_MID = [None] + [from_rational(10 ** (32 * b), 1) for b in range(1, 16)]  # 10^32 .. 10^480
POW_BIG = [None] + [from_rational(10 ** (512 * c), 1) for c in range(1, 10)]  # 10^512 .. 10^4608

ZEHNERPOTENZ_LIMIT = 5120


def Zehnerpotenz(x, n: int):
    """x * 10^n by table powers, the factor from the small table first: 10^a, 10^(32b),
    10^(512c) for |n| = 512c + 32b + a, each product or quotient rounded to extended.
    Zehnerpotenz(3, -1) is 3/10 rounded once; n >= 5120 is +inf, n <= -5120 is +0."""
    if n == 0:
        return x
    if n >= ZEHNERPOTENZ_LIMIT:
        return POS_INF
    if n <= -ZEHNERPOTENZ_LIMIT:
        return ZERO
    c, rest = divmod(abs(n), 512)
    b, a = divmod(rest, 32)
    op = mul if n > 0 else div
    x = op(x, POW_SMALL[a])
    if b > 0:
        x = op(x, POW_MID[b])
    if c > 0:
        x = op(x, POW_BIG[c])
    return x


# ---------------------------------------------------------------------------------------
# FeldWert

DIGIT_VALUES = [ext_int(d) for d in range(10)]


def FeldWert(text: bytes):
    """The extended value of a field text (bytes, any content).

    A valid number is Zehnerpotenz(M, e - k) with its sign; a text that fails the scan is
    M as far as it got, without sign, point or exponent: b"2.5 " is 25, b"-7 " is 7.
    M takes each digit with two roundings (M*10, then +d) and may overflow.
    """
    n = len(text)
    i = 0
    M = ZERO
    negative = False

    def take_digits(i, M, count):
        while i < n and 48 <= text[i] <= 57:
            M = mul(M, POW_SMALL[1])
            M = add(M, DIGIT_VALUES[text[i] - 48])
            i += 1
            count += 1
        return i, M, count

    while i < n and text[i] == 0x20:
        i += 1
    if i < n and text[i] in b"+-":
        negative = text[i] == 0x2D
        i += 1
    if i >= n:
        return M  # empty, blanks, or a lone sign: fails before any digit
    i, M, _ = take_digits(i, M, 0)
    k = 0
    if i < n and text[i] == 0x2E:
        i += 1
        i, M, k = take_digits(i, M, 0)
    if i < n:
        if text[i] not in b"Ee":
            return M
        i += 1
        exp_negative = False
        if i < n and text[i] in b"+-":
            exp_negative = text[i] == 0x2D
            i += 1
        start = i
        while i < n and 48 <= text[i] <= 57:
            i += 1
        if i == start or i < n:
            return M
        e = int(text[start:i].decode("ascii"))
        if exp_negative:
            e = -e
    else:
        e = 0
    value = Zehnerpotenz(M, e - k)
    return neg(value) if negative else value


# ---------------------------------------------------------------------------------------
# FormatMoment and MakeResultText

INPUT_ERROR_TEXT = "Eingabefehler"
UNIT_TEXT = " Ncm"
RESULT_TEXT_LIMIT = 15


def _binary_exponent(x) -> int:
    return x[1].bit_length() - 1 + x[2]


def FormatMoment(value) -> str:
    """The moment with one decimal, right-aligned in five characters.

    The value is scaled to 1 <= s < 16 by Zehnerpotenz, rounded to 17 decimals by the
    64-bit product s * 10^17 (ties to even), then half up to tenths: 0.25 gives "  0.3",
    -0.04 gives " -0.0", and the largest double below 0.05 gives "  0.1". From 2^120
    the short form " 1.3E+0036".
    """
    sign, m, e = value
    if m is None:
        return " -Inf" if sign else " +Inf"
    minus = "-" if sign else ""
    a = (0, m, e)
    E = 0
    s = a
    if compare(a, ext_int(10)) >= 0:
        while True:
            eb = _binary_exponent(s)
            k = (eb * 19728) >> 16
            if k == 0:
                break
            s = Zehnerpotenz(s, -k)
            E += k
    # m := s * 10^17, rounded to 64 bits, then to an integer, ties to even
    prod = mul(s, POW_SMALL[17])
    num, den = to_fraction(prod)
    q, r = divmod(num, den)
    if 2 * r > den or (2 * r == den and q & 1):
        q += 1
    mm = q
    if E > 35:
        D = len(str(mm))
        P = E - 17 + D - 1
        t = (mm + 5 * 10 ** (D - 3)) // 10 ** (D - 2)
        if t == 100:
            t, P = 10, P + 1
        return "%s%d.%dE+%04d" % (minus or " ", t // 10, t % 10, P)
    if E <= 15:
        T = (mm + 5 * 10 ** (15 - E)) // 10 ** (16 - E)
    else:
        T = mm * 10 ** (E - 16)
    digits = "%02d" % T
    text = minus + digits[:-1] + "." + digits[-1]
    return text.rjust(5)


def MakeResultText(value, input_error: bool) -> str:
    """The label text: the number text cut to 15 characters, then as much of " Ncm" as
    fits within 15 ("  4.2 Ncm", "1000000000.0 Nc"); "Eingabefehler" on an input error."""
    if input_error:
        return INPUT_ERROR_TEXT
    text = FormatMoment(value)[:RESULT_TEXT_LIMIT]
    for c in UNIT_TEXT:
        if len(text) < RESULT_TEXT_LIMIT:
            text += c
    return text


# ---------------------------------------------------------------------------------------
# MomenteRechnen

FIELD_NAMES = ("Vm", "TF", "TK", "BK", "eta", "Ca", "SH", "RH")
DEFAULT_TEXTS = (b"30", b"170", b"40", b"450", b"9", b"0.9", b"7.5", b"16")


class CalcState:
    """Every value of a recalculation; all doubles, zero at start."""

    NUMERIC = FIELD_NAMES + ("Lam", "Phi", "K1", "A1", "B1", "CHa", "Q1", "P1", "D1",
                             "CHe", "CH", "MR", "SR")

    def __init__(self):
        for name in self.NUMERIC:
            setattr(self, name, ZERO)
        self.InputError = False
        self.ResultText = ""


class NeedArctan(Exception):
    """Raised by an arctangent table that does not know its argument yet."""


class ArctanTable:
    """FPATAN(y, 1) by table; unknown arguments are collected for one probe run."""

    def __init__(self):
        self.known = {}
        self.wanted = set()

    def __call__(self, y):
        key = ext_bits(y)
        if key in self.known:
            return self.known[key]
        self.wanted.add(key)
        raise NeedArctan(key)


def hinge_quotient(state: CalcState, texts):
    """Steps 1 to 4 up to the arctangent: the quotient whose FPATAN becomes Phi, or None
    when the line faults before or sets InputError."""
    try:
        _convert_and_scale(state, texts)
    except MathFault:
        return None
    if compare(state.Lam, ONE) > 0:
        return None
    try:
        return _phi_quotient(state.Lam)
    except MathFault:
        return None


def _convert_and_scale(st: CalcState, texts):
    # 1. each text converted and stored before the next is read
    for name, text in zip(FIELD_NAMES, texts):
        setattr(st, name, store_double(FeldWert(text)))
    # 2. mm to m, degrees to radians (by 57.3)
    st.TF = store_double(div(st.TF, ext_int(1000)))
    st.TK = store_double(div(st.TK, ext_int(1000)))
    st.BK = store_double(div(st.BK, ext_int(1000)))
    st.eta = store_double(div(st.eta, C57_3))
    # 3.
    st.Lam = store_double(div(st.TK, st.TF))


def _phi_quotient(Lam):
    root = sqrt(Lam)
    return div(root, sqrt(sub(ONE, Lam)))


def MomenteRechnen(st: CalcState, texts, arctan):
    """One recalculation on `st`; returns (hinge text, servo text) or raises MathFault.

    `arctan(y)` is FPATAN(y, 1) of the x87 unit. Each formula is evaluated left to right
    in extended and stored (rounded to double) once.
    """
    _convert_and_scale(st, texts)
    # 4. check and hinge angle; Phi keeps its old value on an input error
    st.InputError = False
    if compare(st.Lam, ONE) > 0:
        st.InputError = True
        st.Lam = ONE
    else:
        st.Phi = store_double(arctan(_phi_quotient(st.Lam)))
    Lam, Phi = st.Lam, st.Phi
    one, two, three, four = ONE, ext_int(2), ext_int(3), ext_int(4)
    half = from_rational(1, 2)
    # 5.
    st.K1 = store_double(div(one, mul(mul(TWO_PI, Lam), Lam)))
    # 6.
    root = sqrt(mul(sub(one, Lam), Lam))
    st.A1 = store_double(mul(root, sub(three, mul(two, Lam))))
    # 7.
    st.B1 = store_double(mul(sub(three, mul(four, Lam)), Phi))
    # 8.
    st.CHa = store_double(mul(mul(sub(st.A1, st.B1), st.K1), half))
    # 9.
    st.Q1 = store_double(div(sub(one, Lam), Lam))
    # 10.
    Q1 = st.Q1
    st.P1 = store_double(mul(sqrt(mul(mul(Q1, Q1), Q1)), FOUR_OVER_PI))
    # 11.
    st.D1 = store_double(sub(Phi, sqrt(mul(sub(one, Lam), Lam))))
    # 12.
    st.CHe = store_double(mul(mul(st.P1, st.D1), C0_7))
    # 13.
    st.CH = store_double(add(mul(st.CHa, st.Ca), mul(st.CHe, st.eta)))
    # 14. one chain, left to right
    x = st.CH
    for factor in (st.BK, st.TK, st.TK, st.Vm, st.Vm, ext_int(100)):
        x = mul(x, factor)
    x = div(x, ext_int(16))
    x = mul(x, C9_81)
    st.MR = store_double(x)
    # 15.
    st.SR = store_double(div(mul(st.MR, st.SH), st.RH))
    # 16.
    st.ResultText = MakeResultText(st.MR, st.InputError)
    hinge = st.ResultText
    st.ResultText = MakeResultText(st.SR, st.InputError)
    return hinge, st.ResultText
