#!/usr/bin/env python3
"""Draws the game's icon (assets/Icons/App.png, 256 x 256: the window's, installed as the menu
entry's): a chocolate bar with a bite taken out, on the splash screen's caramel badge. Run by hand;
the PNG is committed as content."""
import math
import sys
from pathlib import Path

from make_icons import write_png

SIZE = 256
SAMPLES = 4  # Per side of a pixel: 16 samples smooth the edges.

CREAM = (0xFF, 0xF1, 0xDC)
CARAMEL = (0xC9, 0x7B, 0x3D)
CHOCOLATE = (0x5A, 0x32, 0x20)
SQUARE = (0x7A, 0x46, 0x2C)


def colour_at(x, y):
    """The colour at (x, y) in -1..1 icon space (y up), or None outside the badge."""
    radius = math.hypot(x, y)
    if radius > 0.97:
        return None
    if radius > 0.86:
        return CREAM
    # The bar, turned 20 degrees, in its own frame.
    turn = math.radians(20.0)
    u = x * math.cos(turn) + y * math.sin(turn)
    v = -x * math.sin(turn) + y * math.cos(turn)
    bitten = math.hypot(u - 0.36, v - 0.5) < 0.2
    if abs(u) < 0.36 and abs(v) < 0.5 and not bitten:
        # Three rows of two squares, with grooves between them and a rim around them.
        column = (u + 0.36) / 0.36
        row = (v + 0.5) / (1.0 / 3.0)
        groove = min(column % 1.0, 1.0 - column % 1.0) < 0.09 or min(row % 1.0, 1.0 - row % 1.0) < 0.09
        return CHOCOLATE if groove else SQUARE
    return CARAMEL


def pixel(px, py):
    total = [0.0, 0.0, 0.0, 0.0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / SIZE * 2 - 1
            y = 1 - (py + (sy + 0.5) / SAMPLES) / SIZE * 2
            colour = colour_at(x, y)
            if colour is None:
                continue
            for channel in range(3):
                total[channel] += colour[channel]
            total[3] += 255
    covered = total[3] / 255
    if covered == 0:
        return (0, 0, 0, 0)
    return tuple(round(total[channel] / covered) for channel in range(3)) + (round(total[3] / SAMPLES ** 2),)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "assets/Icons/App.png")
    out.parent.mkdir(parents=True, exist_ok=True)
    write_png(out, [[pixel(px, py) for px in range(SIZE)] for py in range(SIZE)])


if __name__ == "__main__":
    main()
