#!/usr/bin/env python3
"""The acknowledgement pick as a model: seconds since start, scaled and
truncated, through the lattice hash, in the single-precision steps the
program takes. Prints one phrase index per clock value k * 0.731 + 0.5,
k = 0 .. count - 1 (the test computes the same doubles)."""
import struct
import sys


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def pick(seconds):
    x = int(seconds * 197110.125) & 0xFFFFFFFF
    y = (x ^ (x << 13)) & 0xFFFFFFFF
    v = ((y * ((y * y * 15731 + 789221) & 0xFFFFFFFF) + 1376312589) & 0xFFFFFFFF) & 0x7FFFFFFF
    r = f32(f32(2.0 - f32(float(v)) * 2.0 ** -30) * 0.5)
    return int(f32(r * 12.0))


count = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
for k in range(count):
    print(pick(k * 0.731 + 0.5))
