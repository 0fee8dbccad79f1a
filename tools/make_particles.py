#!/usr/bin/env python3
"""Writes the white particle shapes (RGBA PNG) into assets/particles/sprites/; the particle
systems tint them. Usage: python3 tools/make_particles.py [output folder]
"""
import math
import os
import struct
import sys
import zlib

SAMPLES = 4  # per axis, for soft edges


def png(path, size, inside):
    """`inside(x, y)` for x, y in [-1, 1] (y up) tells whether a point is covered."""
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / size) * 2.0 - 1.0
                    y = 1.0 - ((py + (sy + 0.5) / SAMPLES) / size) * 2.0
                    hits += 1 if inside(x, y) else 0
            alpha = round(255 * hits / (SAMPLES * SAMPLES))
            row += bytes([255, 255, 255, alpha])
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
        out.write(chunk(b"IEND", b""))


def rounded_square(x, y, half=0.8, corner=0.3):
    dx = max(abs(x) - (half - corner), 0.0)
    dy = max(abs(y) - (half - corner), 0.0)
    return abs(x) <= half and abs(y) <= half and dx * dx + dy * dy <= corner * corner


def ribbon(x, y):
    return rounded_square(x * 0.5, y, half=0.42, corner=0.12) if abs(x) <= 0.9 else False


def heart(x, y):
    x, y = x * 1.25, y * 1.25 + 0.1
    return (x * x + y * y - 1.0) ** 3 - x * x * y ** 3 <= 0.0


def star(x, y, outer=0.95, inner=0.42):
    r = math.hypot(x, y)
    a = (math.atan2(y, x) - math.pi / 2) % (2 * math.pi / 5)
    a = min(a, 2 * math.pi / 5 - a)  # folded onto one half spike
    # Inside when on the centre's side of the edge from the tip (angle 0) to the notch.
    tip = (outer, 0.0)
    notch = (inner * math.cos(math.pi / 5), inner * math.sin(math.pi / 5))
    px, py = r * math.cos(a), r * math.sin(a)
    cross = (notch[0] - tip[0]) * (py - tip[1]) - (notch[1] - tip[1]) * (px - tip[0])
    return cross >= 0.0


SHAPES = {"confetti": (16, rounded_square), "ribbon": (16, ribbon), "heart": (32, heart), "star": (32, star)}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "particles", "sprites")
    os.makedirs(folder, exist_ok=True)
    for name, (size, inside) in SHAPES.items():
        png(os.path.join(folder, name + ".png"), size, inside)
        print(f"{name}.png  {size}x{size}")


if __name__ == "__main__":
    main()
