#!/usr/bin/env python3
"""Draws the four images of the start-up package as small PNG files.

Usage: draw-sdk-images.py OUTPUT_FOLDER
The images are drawn here, not downloaded: simple emblems on a 64 x 64 RGBA
canvas, written with zlib only so the build needs nothing beyond python3.
"""
import math
import os
import struct
import sys
import zlib

SIDE = 64


def png(path, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + bytes(row) for row in pixels)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIDE, SIDE, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def draw(shade):
    pixels = []
    for y in range(SIDE):
        row = []
        for x in range(SIDE):
            u, v = (x + 0.5) / SIDE - 0.5, (y + 0.5) / SIDE - 0.5
            row.extend(shade(u, v))
        pixels.append(row)
    return pixels


def disc(colour, inner):
    def shade(u, v):
        r = math.hypot(u, v)
        if r > 0.46:
            return (0, 0, 0, 0)
        if r < inner:
            return (255, 255, 255, 255)
        return colour + (255,)
    return shade


def hexagon(u, v):
    q = max(abs(u) * 0.866 + abs(v) * 0.5, abs(v))
    return (40, 120, 220, 255) if q < 0.42 else (0, 0, 0, 0)


def flask(u, v):
    if abs(u) < 0.08 and v < -0.1:
        return (230, 230, 230, 255)
    if v >= -0.1 and abs(u) < 0.1 + (v + 0.1) * 0.9 and v < 0.42:
        return (60, 200, 90, 255)
    return (0, 0, 0, 0)


def tray(u, v):
    if 0.1 < v < 0.3 and abs(u) < 0.4:
        return (250, 180, 40, 255)
    if abs(u) < 0.06 and -0.35 < v <= 0.1:
        return (250, 180, 40, 255)
    return (0, 0, 0, 0)


IMAGES = {
    "TxKu01__SyKwi__JaPoGwz00__PROG": disc((220, 60, 50), 0.18),
    "TxKu01__SyKwi__JaPoGwz01__DM": hexagon,
    "TxKu01__SyKwi__JaPoGwz02__LAB": flask,
    "TxKu01__SyKwi__JaPoGwz03__TRAY": tray,
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, shade in IMAGES.items():
        png(os.path.join(folder, name + ".png"), draw(shade))


if __name__ == "__main__":
    main()
