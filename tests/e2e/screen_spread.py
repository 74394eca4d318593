#!/usr/bin/env python3
"""How much a rectangle of a screen dump (xwd, 24 or 32 bits a pixel) varies: the standard
deviation of its grey levels from 0 to 1. A plain ground gives 0; text drawn on it gives more.

  screen_spread.py DUMP.xwd X Y WIDTH HEIGHT
"""

import math
import struct
import sys


def main():
    path, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:6])
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    if bits_per_pixel not in (24, 32):
        print(f"unsupported: {bits_per_pixel} bits a pixel", file=sys.stderr)
        return 2
    start = header_size + 12 * ncolors
    step = bits_per_pixel // 8
    greys = []
    for row in range(max(0, y), min(height, y + h)):
        line = start + row * bytes_per_line
        for col in range(max(0, x), min(width, x + w)):
            px = data[line + col * step:line + col * step + 3]
            b, g, r = (px[0], px[1], px[2]) if byte_order == 0 else (px[2], px[1], px[0])
            greys.append((0.299 * r + 0.587 * g + 0.114 * b) / 255)
    if not greys:
        print("the rectangle is off the screen", file=sys.stderr)
        return 2
    mean = sum(greys) / len(greys)
    print(f"{math.sqrt(sum((v - mean) ** 2 for v in greys) / len(greys)):.4f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
