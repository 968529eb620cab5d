#!/usr/bin/env python3
"""Draws the item icons (assets/Icons/Icon_<kind>.png): a round badge in the item's colour with a
simple silhouette of the item. Run by hand; the PNGs are committed as content."""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 96

ITEMS = {
    # kind: (colour, silhouette)
    "Dulcett": ((0x5B, 0x34, 0x20), "bar"),
    "Dulcett_White": ((0xF4, 0xEA, 0xD8), "bar"),
    "Glimms": ((0x7A, 0x41, 0x28), "ball"),
    "Glimms_White": ((0xFB, 0xF3, 0xE6), "ball"),
    "Brolas": ((0xE2, 0x73, 0x3A), "box"),
    "Brolas_Star": ((0xF2, 0xB6, 0x32), "star"),
    "Brolas_Bundle": ((0xB7, 0x41, 0x5B), "box"),
    "MiniChoco_Dulcett": ((0x6E, 0x3F, 0x25), "minis"),
    "MiniChoco_Brola": ((0xD9, 0x4B, 0x5B), "minis"),
    "MiniChoco_Dulcett_White": ((0xE6, 0xD6, 0xBA), "minis"),
    "MiniChoco_Glimms": ((0x8E, 0x4B, 0x2C), "minis"),
    "MiniChoco_Glimms_White": ((0xEF, 0xE2, 0xCC), "minis"),
    "MiniChoco_Brola_Heart": ((0xF0, 0x6C, 0x93), "heart"),
    "MiniChoco_Brola_Silver": ((0x9F, 0xA8, 0xB5), "kiss"),
    "Machine_Dulcett": ((0x6B, 0x3A, 0x22), "gumballs"),
    "Machine_Dulcett_White": ((0xE3, 0xD3, 0xB5), "gumballs"),
    "Machine_Glimms": ((0x9A, 0x55, 0x30), "lentils"),
    "Machine_Glimms_White": ((0xE9, 0xDC, 0xC6), "lentils"),
    "Machine_Brola": ((0xE8, 0x55, 0x3F), "gumballs"),
    "Machine_Brola_Heart": ((0xF2, 0x7B, 0xA4), "gumballs"),
    "Machine_Brola_Silver": ((0x8F, 0x9C, 0xB0), "lentils"),
    "HotChocoCup": ((0x8A, 0x4E, 0x2E), "cup"),
    "Trash": ((0xA9, 0xA4, 0x9A), "crumple"),
}
BADGE = (0xFF, 0xF7, 0xEA)
RIM = (0x7A, 0x4A, 0x2C)


def inside(shape, x, y):
    """Whether the point (x, y), in -1..1 badge space, lies in the silhouette."""
    if shape == "bar":
        return abs(x) < 0.55 and abs(y) < 0.28 and not (abs(x) < 0.5 and abs(y) < 0.02)
    if shape == "ball":
        return x * x + (y + 0.05) ** 2 < 0.42 ** 2
    if shape == "box":
        return abs(x) < 0.45 and abs(y) < 0.4 and not (abs(x) < 0.06 or abs(y) < 0.06)
    if shape == "star":
        angle = math.atan2(y, x)
        radius = math.hypot(x, y)
        edge = 0.3 + 0.25 * (0.5 + 0.5 * math.cos(5 * angle - math.pi / 2))
        return radius < edge
    if shape == "minis":
        return any((x - cx) ** 2 + (y - cy) ** 2 < 0.17 ** 2 for cx, cy in ((-0.25, -0.2), (0.25, -0.2), (0, 0.22)))
    if shape == "heart":
        lobes = any((x - cx) ** 2 + (y - 0.12) ** 2 < 0.22 ** 2 for cx in (-0.19, 0.19))
        return lobes or (y <= 0.12 and abs(x) < 0.4 * (y + 0.45) / 0.57 and y > -0.45)
    if shape == "kiss":
        return -0.38 < y < 0.4 and abs(x) < 0.36 * (0.4 - y) / 0.78 + 0.02
    if shape == "gumballs":
        cup = -0.52 < y < -0.17 and abs(x) < 0.32 + 0.12 * (y + 0.52)
        balls = any((x - cx) ** 2 + (y - cy) ** 2 < 0.105 ** 2
                    for cx, cy in ((-0.24, -0.03), (0.0, -0.03), (0.24, -0.03), (-0.12, 0.19), (0.12, 0.19)))
        return cup or balls
    if shape == "lentils":
        return any(((x - cx) / 0.2) ** 2 + ((y - cy) / 0.1) ** 2 < 1
                   for cx, cy in ((-0.2, -0.22), (0.2, -0.22), (0.0, 0.0), (-0.2, 0.22), (0.2, 0.22)))
    if shape == "cup":
        return (abs(x) < 0.32 - 0.1 * (y + 0.4) and -0.45 < y < 0.35) or ((x - 0.42) ** 2 + y ** 2 < 0.16 ** 2
                                                                           and (x - 0.42) ** 2 + y ** 2 > 0.08 ** 2)
    if shape == "crumple":
        angle = math.atan2(y, x)
        return math.hypot(x, y + 0.05) < 0.36 + 0.07 * math.cos(7 * angle) + 0.04 * math.sin(3 * angle)
    return False


def pixel(colour, shape, px, py):
    x = (px + 0.5) / SIZE * 2 - 1
    y = 1 - (py + 0.5) / SIZE * 2
    radius = math.hypot(x, y)
    if radius > 0.98:
        return (0, 0, 0, 0)
    if radius > 0.88:
        return RIM + (255,)
    if inside(shape, x, y):
        return colour + (255,)
    return BADGE + (255,)


def write_png(path, rows):
    raw = b"".join(b"\x00" + bytes(channel for p in row for channel in p) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                     chunk(b"IEND", b""))


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "assets/Icons")
    out.mkdir(parents=True, exist_ok=True)
    for kind, (colour, shape) in ITEMS.items():
        rows = [[pixel(colour, shape, px, py) for px in range(SIZE)] for py in range(SIZE)]
        write_png(out / f"Icon_{kind}.png", rows)


if __name__ == "__main__":
    main()
