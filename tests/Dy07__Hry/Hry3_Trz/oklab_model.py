#!/usr/bin/env python3
"""OKLab from linear sRGB and back in float64, with the published matrices.

Writes one case per line: the direction ("F" forward, "B" back), the three
inputs as f32 bit patterns (hex) and the three float64 results. Inputs: a
17^3 grid over [0, 1], then random colours in [-0.5, 1.5] (forward) and
random OKLab values (back). Every input is a float32 value, so both sides
start from the same numbers.

Usage: oklab_model.py OUT [SEED] [COUNT]
"""
import math
import random
import struct
import sys

M1 = [[0.4122214708, 0.5363325363, 0.0514459929],
      [0.2119034982, 0.6806995451, 0.1073969566],
      [0.0883024619, 0.2817188376, 0.6299787005]]
M2 = [[0.2104542553, 0.7936177850, -0.0040720468],
      [1.9779984951, -2.4285922050, 0.4505937099],
      [0.0259040371, 0.7827717662, -0.8086757660]]
N1 = [[1.0, 0.3963377774, 0.2158037573],
      [1.0, -0.1055613458, -0.0638541728],
      [1.0, -0.0894841775, -1.2914855480]]
N2 = [[4.0767416621, -3.3077115913, 0.2309699292],
      [-1.2684380046, 2.6097574011, -0.3413193965],
      [-0.0041960863, -0.7034186147, 1.7076147010]]


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def bits(x):
    return "%08x" % struct.unpack("<I", struct.pack("<f", x))[0]


def mul(m, v):
    return [m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] for i in range(3)]


def cbrt(x):
    return math.copysign(abs(x) ** (1.0 / 3.0), x)


def forward(c):
    return mul(M2, [cbrt(x) for x in mul(M1, c)])


def back(lab):
    return mul(N2, [x * x * x for x in mul(N1, lab)])


def main():
    out = sys.argv[1]
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 58
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 10000
    rng = random.Random(seed)
    cases = []
    for r in range(17):
        for g in range(17):
            for b in range(17):
                cases.append(("F", [f32(r / 16), f32(g / 16), f32(b / 16)]))
    for _ in range(count):
        cases.append(("F", [f32(rng.uniform(-0.5, 1.5)) for _ in range(3)]))
    for _ in range(count):
        cases.append(("B", [f32(rng.uniform(0.0, 1.0)), f32(rng.uniform(-0.4, 0.4)), f32(rng.uniform(-0.4, 0.4))]))
    with open(out, "w") as f:
        for kind, v in cases:
            want = forward(v) if kind == "F" else back(v)
            f.write("%s %s %s\n" % (kind, " ".join(bits(x) for x in v), " ".join(repr(x) for x in want)))


main()
