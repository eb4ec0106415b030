#!/usr/bin/env python3
"""Writes the soft round sprite that particles show (smoke, dust, flashes, blood spray):
content/textures/soft_particle.png, white with an alpha that falls smoothly from the centre to
nothing at the edge, so overlapping particles read as a cloud rather than as squares.

Run from anywhere: tools/make_particle_texture.py
"""
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "textures", "soft_particle.png")
SIZE = 64


def png(width, height, rows):
    """An RGBA PNG of the given rows (each a bytes object of width * 4)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def alpha(x, y):
    """Coverage at a pixel: 1 at the centre, a smooth fall to 0 at the rim."""
    c = (SIZE - 1) / 2.0
    r = (((x - c) ** 2 + (y - c) ** 2) ** 0.5) / (SIZE / 2.0)
    if r >= 1.0:
        return 0.0
    t = 1.0 - r
    return t * t * (3.0 - 2.0 * t)


def main():
    rows = []
    for y in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            row += bytes((255, 255, 255, int(round(alpha(x, y) * 255))))
        rows.append(bytes(row))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
