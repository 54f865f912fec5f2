#!/usr/bin/env python3
"""Independent model of the numeric value conversions.

Writes one case per line: the descriptor (bits, minimum and maximum as f32
bit patterns), the component, the member bytes before, the operation's input
and what the model expects (the result, or the member bytes after a write).
Every f32 step is rounded to f32 on its own (Python computes in double, and a
single +, -, * or / of two floats computed in double and rounded to float is
the correctly rounded float result), so the model needs no float32 type.

Choices where the conversions' description leaves precision open:
- the integer setters (i32, u32) compute their normalised forms in double and
  truncate toward zero;
- float-to-integer conversions saturate at the integer's limits, NaN gives 0;
- a u32 written to a plain signed member saturates at 2^31 - 1;
- 64-bit integer members take the low 32 bits on reads; writes store the
  32-bit result (unsigned zero-extended, signed sign-extended).

Usage: conversion_model.py OUT [SEED] [COUNT]
"""
import math
import random
import struct
import sys

INF = math.inf
NAN = math.nan


def f32(x):
    try:
        return struct.unpack('<f', struct.pack('<f', x))[0]
    except OverflowError:
        return math.copysign(INF, x)


def fbits(x):
    return struct.unpack('<I', struct.pack('<f', x))[0]


def dbits(x):
    return struct.unpack('<Q', struct.pack('<d', x))[0]


def div(a, b):
    if b == 0:
        if a == 0 or a != a:
            return NAN
        return math.copysign(INF, a) * math.copysign(1.0, b)
    return a / b


def fadd(a, b): return f32(a + b)
def fsub(a, b): return f32(a - b)
def fmul(a, b): return f32(a * b)
def fdiv(a, b): return f32(div(a, b))


# Scales by width class.
S_F = {3: 127.5, 4: 32767.5, 5: 2147483520.0, 6: 2.0 ** 63}
U_F = {3: 255.0, 4: 65535.0, 5: 4294967040.0, 6: 2.0 ** 64}
IS_F = {3: f32(1 / 127.5), 4: f32(1 / 32767.5), 5: f32(1 / 2147483647.5), 6: 2.0 ** -63}
IU_F = {3: f32(1 / 255.0), 4: f32(1 / 65535.0), 5: 2.0 ** -32, 6: 2.0 ** -64}
S_D = {3: 127.5, 4: 32767.5, 5: 2147483647.5, 6: 2.0 ** 63}
U_D = {3: 255.0, 4: 65535.0, 5: 4294967295.0, 6: 2.0 ** 64}
IS_D = {w: 1.0 / v for w, v in S_D.items()}
IU_D = {w: 1.0 / v for w, v in U_D.items()}
HALF_F = f32(0.49999997)
HALF_D = 0.49999999999999994
assert HALF_F < 0.5 and f32(HALF_F + 2 ** -25) == 0.5

SIZE = {3: 1, 4: 2, 5: 4, 6: 8}


def fields(bits):
    return (bits >> 9) & 3, (bits >> 3) & 7, bool(bits & 4), (bits >> 15) & 15


# Saturating float-to-integer conversions (NaN gives 0).
def to_i64(v):
    if v != v:
        return 0
    if v >= 2.0 ** 63:
        return 2 ** 63 - 1
    if v <= -2.0 ** 63:
        return -2 ** 63
    return int(v)


def to_i32(v):
    if v != v:
        return 0
    if v >= 2147483647.0:
        return 2147483647
    if v <= -2147483648.0:
        return -2147483648
    return int(v)


def to_u32(v):
    if not v > 0:
        return 0
    if v >= 4294967295.0:
        return 4294967295
    return int(v)


# Elementary loads and stores.
def load_u(w, buf, c):
    o = c * SIZE.get(w, 0)
    if w == 3: return buf[o]
    if w == 4: return struct.unpack_from('<H', buf, o)[0]
    if w in (5, 6): return struct.unpack_from('<I', buf, o)[0]
    return 0


def load_i(w, buf, c):
    o = c * SIZE.get(w, 0)
    if w == 3: return struct.unpack_from('<b', buf, o)[0]
    if w == 4: return struct.unpack_from('<h', buf, o)[0]
    if w in (5, 6): return struct.unpack_from('<i', buf, o)[0]
    return 0


def load_f(w, buf, c):  # as f32
    o = c * SIZE.get(w, 0)
    if w == 5: return struct.unpack_from('<f', buf, o)[0]
    if w == 6: return f32(struct.unpack_from('<d', buf, o)[0])
    return 0.0


def load_d(w, buf, c):
    o = c * SIZE.get(w, 0)
    if w == 5: return struct.unpack_from('<f', buf, o)[0]
    if w == 6: return struct.unpack_from('<d', buf, o)[0]
    return 0.0


def store_u(w, buf, c, v):  # v: any integer, its low bits
    o = c * SIZE.get(w, 0)
    v &= 0xFFFFFFFF
    if w == 3: struct.pack_into('<B', buf, o, v & 0xFF)
    elif w == 4: struct.pack_into('<H', buf, o, v & 0xFFFF)
    elif w == 5: struct.pack_into('<I', buf, o, v)
    elif w == 6: struct.pack_into('<Q', buf, o, v)


def store_i(w, buf, c, v):  # v: an i32
    o = c * SIZE.get(w, 0)
    if w == 3: struct.pack_into('<B', buf, o, v & 0xFF)
    elif w == 4: struct.pack_into('<H', buf, o, v & 0xFFFF)
    elif w == 5: struct.pack_into('<i', buf, o, v)
    elif w == 6: struct.pack_into('<q', buf, o, v)


def store_f(w, buf, c, x):  # x: an f32, or a double narrowed for 32-bit members
    o = c * SIZE.get(w, 0)
    if w == 5: struct.pack_into('<f', buf, o, f32(x))
    elif w == 6: struct.pack_into('<d', buf, o, x)


# Readers.
def clamp(v, m0, m1):
    if v >= m1:
        return m1
    return v if v > m0 else m0


def read_wf(bits, m0, m1, buf, c):
    mode, w, norm, cat = fields(bits)
    v = 0.0
    if mode == 2:
        v = load_f(w, buf, c)
        if norm:
            h = fdiv(fsub(m1, m0), 2.0)
            v = fadd(m0, fadd(fmul(v, h), h))
    elif mode == 1:
        v = f32(load_i(w, buf, c))
        if norm:
            v = fmul(v, IS_F[w])
            h = fdiv(fsub(m1, m0), 2.0)
            v = fadd(m0, fadd(fmul(v, h), h))
    elif mode == 0:
        v = f32(load_u(w, buf, c))
        if norm:
            s = fmul(v, IU_F[w])
            if cat != 11:
                v = fadd(fmul(fsub(m1, m0), s), m0)
            elif s < 0.5:
                v = fadd(fmul(fsub(1.0, m0), fmul(2.0, s)), m0)
            else:
                v = fadd(fmul(fsub(m1, 1.0), fmul(2.0, fsub(s, 0.5))), 1.0)
    return clamp(v, m0, m1)


def read_df(bits, m0, m1, buf, c):
    mode, w, norm, cat = fields(bits)
    v = 0.0
    if mode == 2:
        v = load_d(w, buf, c)
        if norm:
            h = (m1 - m0) / 2.0
            v = m0 + (v * h + h)
    elif mode == 1:
        v = float(load_i(w, buf, c))
        if norm:
            v = v * IS_D[w]
            h = (m1 - m0) / 2.0
            v = m0 + (v * h + h)
    elif mode == 0:
        v = float(load_u(w, buf, c))
        if norm:
            s = v * IU_D[w]
            if cat != 11:
                v = (m1 - m0) * s + m0
            elif s < 0.5:
                v = (1.0 - m0) * (2.0 * s) + m0
            else:
                v = (m1 - 1.0) * (2.0 * (s - 0.5)) + 1.0
    return clamp(v, m0, m1)


def sat_i32_d(v):
    if v >= 2147483647.0: return 2147483647
    if v <= -2147483647.0: return -2147483647
    return to_i32(v)


def sat_i32_f(v):
    if v >= f32(2.1474835e9): return 0x7FFFFF80
    if v <= f32(-2.1474835e9): return -0x7FFFFF80
    return to_i32(v)


def sat_u32_d(v):
    if v >= 4294967295.0: return 0xFFFFFFFF
    return int(v) if v > 0 else 0


def sat_u32_f(v):
    if v >= f32(4.294967e9): return 0xFFFFFF00
    return int(v) if v > 0 else 0


def read_wi(bits, m0, m1, buf, c):
    mode, w, norm, cat = fields(bits)
    if norm:
        return sat_i32_f(read_wf(bits, m0, m1, buf, c)) if w <= 4 else sat_i32_d(read_df(bits, m0, m1, buf, c))
    if mode == 1:
        v, lo, hi = load_i(w, buf, c), to_i32(m0), to_i32(m1)
        return hi if v >= hi else max(v, lo)
    if mode == 0:
        return min(read_wu(bits, m0, m1, buf, c), 0x7FFFFFFF)
    if mode == 2:
        return sat_i32_d(read_df(bits, m0, m1, buf, c))
    return 0


def read_wu(bits, m0, m1, buf, c):
    mode, w, norm, cat = fields(bits)
    if norm:
        return sat_u32_f(read_wf(bits, m0, m1, buf, c)) if w <= 4 else sat_u32_d(read_df(bits, m0, m1, buf, c))
    if mode == 0:
        v, lo, hi = load_u(w, buf, c), to_u32(m0), to_u32(m1)
        return hi if v >= hi else max(v, lo)
    if mode == 1:
        return max(read_wi(bits, m0, m1, buf, c), 0)
    if mode == 2:
        return sat_u32_d(read_df(bits, m0, m1, buf, c))
    return 0


# Setters.
def limit_signed(v, w):
    lo, hi = {3: (-128, 127), 4: (-32768, 32767)}.get(w, (-2 ** 31, 2 ** 31 - 1))
    return min(max(v, lo), hi)


def write_f(bits, m0, m1, buf, c, x):
    mode, w, norm, cat = fields(bits)
    x = clamp(x, m0, m1)
    if not norm:
        if mode == 2:
            store_f(w, buf, c, x)
        else:
            r = fadd(x, -HALF_F if x < 0 else HALF_F)
            if mode == 1: store_i(w, buf, c, to_i32(r))
            else: store_u(w, buf, c, to_i64(r))
        return
    if mode != 0:
        h = fdiv(fsub(m1, m0), 2.0)
        t = 0.0 if h == 0 else fdiv(fmul(2.0, fsub(x, fdiv(fadd(m1, m0), 2.0))), fsub(m1, m0))
        if mode == 2:
            store_f(w, buf, c, t)
            return
        r = fmul(t, S_F[w])
        r = fadd(r, -HALF_F if r < 0 else HALF_F)
        store_i(w, buf, c, limit_signed(to_i64(r), w))
        return
    if cat != 11:
        s = 0.0 if m1 == m0 else fdiv(fsub(x, m0), fsub(m1, m0))
    elif x <= 1.0:
        s = 0.0 if m0 == 1.0 else fdiv(fmul(0.5, fsub(x, m0)), fsub(1.0, m0))
    else:
        s = 0.5 if m1 == 1.0 else fmul(fadd(fdiv(fsub(x, 1.0), fsub(m1, 1.0)), 1.0), 0.5)
    r = fmul(s, U_F[w])
    r = fadd(r, -HALF_F if r < 0 else HALF_F)
    store_u(w, buf, c, to_i64(r))


def write_double(bits, m0, m1, buf, c, x, half, int_signed_input=None):
    """The f64 setter (half = HALF_D) and the integer setters' body (half = 0)."""
    mode, w, norm, cat = fields(bits)
    if not norm:
        if mode == 2:
            store_f(w, buf, c, x)
        elif mode == 1:
            store_i(w, buf, c, to_i32(x + (-half if x < 0 else half)))
        else:
            store_u(w, buf, c, to_i64(x + (-half if x < 0 else half)))
        return
    if mode != 0:
        h = (m1 - m0) / 2.0
        t = 0.0 if h == 0 else div(2.0 * (x - (m1 + m0) / 2.0), m1 - m0)
        if mode == 2:
            store_f(w, buf, c, t)
            return
        r = t * S_D[w]
        r = r + (-half if r < 0 else half)
        store_i(w, buf, c, limit_signed(to_i64(r), w))
        return
    if cat != 11:
        s = 0.0 if m1 == m0 else div(x - m0, m1 - m0)
    elif x <= 1.0:
        s = 0.0 if m0 == 1.0 else div(0.5 * (x - m0), 1.0 - m0)
    else:
        s = 0.5 if m1 == 1.0 else (div(x - 1.0, m1 - 1.0) + 1.0) * 0.5
    r = s * U_D[w]
    r = r + (-half if r < 0 else half)
    store_u(w, buf, c, to_i64(r))


def write_df(bits, m0, m1, buf, c, x):
    write_double(bits, m0, m1, buf, c, clamp(x, m0, m1), HALF_D)


def write_i(bits, m0, m1, buf, c, v):
    lo, hi = sat_i32_f(m0), sat_i32_f(m1)
    write_double(bits, m0, m1, buf, c, float(clamp(v, lo, hi)), 0.0)


def write_u(bits, m0, m1, buf, c, v):
    lo, hi = sat_u32_f(m0), sat_u32_f(m1)
    x = clamp(v, lo, hi)
    mode, w, norm, cat = fields(bits)
    if not norm and mode == 1:
        store_i(w, buf, c, min(x, 0x7FFFFFFF))
        return
    write_double(bits, m0, m1, buf, c, float(x), 0.0)


# Case generation.
def make_bits(mode, w, norm, cat, comps=2):
    return 1 | (4 if norm else 0) | w << 3 | (comps - 1) << 7 | mode << 9 | cat << 15


SMALL_FLOAT_MAX = f32(1.1342745e38)
NATURAL = {
    0: {3: 255.0, 4: 65535.0, 5: 4294967040.0, 6: 2.0 ** 64},
    1: {3: 127.0, 4: 32767.0, 5: 2147483520.0, 6: 2.0 ** 63},
}


def descriptors():
    """(bits, m0, m1) for every mode x width x plain/normalised/category 11."""
    out = []
    for w in (3, 4, 5, 6):
        for mode in (0, 1, 2):
            if mode == 2 and w < 5:
                continue  # 8/16-bit floats: unfinished-code report
            # plain: the natural range, and a narrower one
            if mode == 2:
                nat = (-SMALL_FLOAT_MAX, SMALL_FLOAT_MAX) if w == 5 else (-f32(3.4028235e38), f32(3.4028235e38))
            else:
                nat = (0.0, NATURAL[mode][w])
            for rng in (nat, (-100.0, 100.0), (f32(-3.7), f32(1e6)), (5.0, 5.0)):
                out.append((make_bits(mode, w, False, mode + 1 if mode < 2 else 8), rng[0], rng[1]))
            for rng in ((0.0, 10.0), (-1.0, 1.0), (0.0, 1.0), (f32(-2.5), f32(7.3)), (3.0, 3.0), (-1e6, 1e6)):
                out.append((make_bits(mode, w, True, 6), f32(rng[0]), f32(rng[1])))
            if mode == 0:
                for rng in ((0.25, 4.0), (f32(0.1), 10.0), (1.0, 4.0), (0.25, 1.0), (1.0, 1.0)):
                    out.append((make_bits(mode, w, True, 11), f32(rng[0]), f32(rng[1])))
    return out


def f32_edges(m0, m1, rnd):
    def nxt(x, d):
        if x != x or abs(x) == INF:
            return x
        b = fbits(x)
        if x == 0:
            return struct.unpack('<f', struct.pack('<I', 1 if d > 0 else 0x80000001))[0]
        b += d if x > 0 else -d
        return struct.unpack('<f', struct.pack('<I', b & 0xFFFFFFFF))[0]
    mid = f32((m0 + m1) / 2) if abs(m0) < INF and abs(m1) < INF else 0.0
    vals = [m0, m1, nxt(m0, -1), nxt(m0, 1), nxt(m1, -1), nxt(m1, 1), mid, 0.0, -0.0, 0.5, -0.5, 1.5, -1.5,
            2.5, 127.5, -127.5, 0.49999997, 1.0, -1.0, INF, -INF, NAN, 1e-45, -1e-45, 1.1754942e-38,
            2147483647.0, 2147483648.0, 2147483520.0, -2147483648.0, 4294967295.0, 4294967040.0,
            f32(m0 + (m1 - m0) * 0.25) if abs(m1 - m0) < INF else 3.0]
    for _ in range(12):
        if abs(m1 - m0) < INF:
            vals.append(f32(rnd.uniform(m0, m1)))
        vals.append(f32(rnd.uniform(-300.0, 300.0)))
        vals.append(f32(rnd.choice([1, -1]) * 2.0 ** rnd.uniform(-30, 40)))
    return [f32(v) for v in vals]


def int_edges(rnd):
    vals = [0, 1, -1, 2, 127, 128, -128, 255, 256, 32767, -32768, 65535, 2 ** 31 - 1, -2 ** 31, 2 ** 31 - 128,
            2 ** 32 - 1, 2 ** 32 - 256, 5, 100, -100, 3, 4]
    vals += [rnd.randrange(-2 ** 31, 2 ** 31) for _ in range(8)]
    return vals


def raw_patterns(w, mode, rnd):
    if mode == 2:
        size = SIZE[w]
        fl = [0.0, -0.0, 1.0, -1.0, 0.5, 0.3, 1e-45, -1e-45, INF, -INF, NAN, 3.4028235e38, -3.4028235e38,
              2147483647.0, -2147483648.0, 4294967295.0, 5e9, -5e9, 1e300 if w == 6 else 1e30, 7.7, -0.75, 123456.789]
        fl += [rnd.uniform(-3, 3) for _ in range(6)]
        pats = []
        for v in fl:
            b = struct.pack('<f', f32(v)) if w == 5 else struct.pack('<d', v)
            pats.append(b)
        return pats
    n = SIZE[w]
    vals = [0, 1, 2, 63, 64, 127, 128, 129, 254, 255, 256, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000,
            0xFFFFFF00, 0xFFFFFFFF, 0x123456789ABCDEF0, 0xFFFFFFFFFFFFFFFF, 0x8000000000000000]
    vals += [rnd.getrandbits(64) for _ in range(10)]
    return [(v & ((1 << (8 * n)) - 1)).to_bytes(n, 'little') for v in vals]


def emit(out, kind, fn, bits, m0, m1, c, before, arg, after_or_result):
    out.write('%s %s %08x %08x %08x %d %s %s %s\n' % (kind, fn, bits, fbits(m0), fbits(m1), c, before.hex(), arg,
                                                      after_or_result))


def main():
    path = sys.argv[1]
    rnd = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 20261212)
    extra = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    with open(path, 'w') as out:
        for bits, m0, m1 in descriptors():
            mode, w, norm, cat = fields(bits)
            size = SIZE[w]
            # Readers: each raw pattern in component 0 and in component 1.
            for pat in raw_patterns(w, mode, rnd) + [r for r in raw_patterns(w, mode, rnd)][:extra]:
                for c in (0, 1):
                    buf = bytearray(b'\xa5' * 32)
                    buf[c * size:(c + 1) * size] = pat
                    emit(out, 'R', 'wf', bits, m0, m1, c, buf, '-', '%08x' % fbits(read_wf(bits, m0, m1, buf, c)))
                    emit(out, 'R', 'df', bits, m0, m1, c, buf, '-', '%016x' % dbits(read_df(bits, m0, m1, buf, c)))
                    emit(out, 'R', 'wi', bits, m0, m1, c, buf, '-', '%08x' % (read_wi(bits, m0, m1, buf, c) & 0xFFFFFFFF))
                    emit(out, 'R', 'wu', bits, m0, m1, c, buf, '-', '%08x' % read_wu(bits, m0, m1, buf, c))
            # Setters.
            for c in (0, 1):
                for x in f32_edges(m0, m1, rnd):
                    buf = bytearray(b'\xa5' * 32)
                    write_f(bits, m0, m1, buf, c, x)
                    emit(out, 'W', 'F', bits, m0, m1, c, bytearray(b'\xa5' * 32), '%08x' % fbits(x), buf.hex())
                for x in f32_edges(m0, m1, rnd) + [1.0000000000000002, 0.49999999999999994, 2.5 + 2 ** -40,
                                                   1e300, -1e300, 5e-324, 1234567890123.0]:
                    buf = bytearray(b'\xa5' * 32)
                    write_df(bits, m0, m1, buf, c, x)
                    emit(out, 'W', 'Df', bits, m0, m1, c, bytearray(b'\xa5' * 32), '%016x' % dbits(x), buf.hex())
                for v in int_edges(rnd):
                    v = (v + 2 ** 31) % 2 ** 32 - 2 ** 31  # as an i32
                    buf = bytearray(b'\xa5' * 32)
                    write_i(bits, m0, m1, buf, c, v)
                    emit(out, 'W', 'I', bits, m0, m1, c, bytearray(b'\xa5' * 32), '%08x' % (v & 0xFFFFFFFF), buf.hex())
                    u = v & 0xFFFFFFFF
                    buf = bytearray(b'\xa5' * 32)
                    write_u(bits, m0, m1, buf, c, u)
                    emit(out, 'W', 'U', bits, m0, m1, c, bytearray(b'\xa5' * 32), '%08x' % u, buf.hex())


if __name__ == '__main__':
    main()
