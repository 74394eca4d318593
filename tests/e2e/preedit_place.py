#!/usr/bin/env python3
"""Where the input method's unfinished text is drawn on the screen: reads an X window dump
(xwd -root) on standard input and prints the bounding box "X Y WIDTH HEIGHT" of the pixels in
the preedit's light ground (#ffffe0), or of another colour given as RRGGBB; "none" if none."""
import struct
import sys

GROUND = tuple(bytes.fromhex(sys.argv[1] if len(sys.argv) > 1 else "ffffe0"))


def main():
    data = sys.stdin.buffer.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    bits_per_pixel, bytes_per_line, ncolors = fields[11], fields[12], fields[19]
    byte_order = fields[7]  # 0 LSB first
    if bits_per_pixel not in (24, 32):
        sys.exit(f"{bits_per_pixel} bits a pixel: only 24 and 32 are read")
    step = bits_per_pixel // 8
    pixels = data[header_size + ncolors * 12:]
    found = None
    for y in range(height):
        row = pixels[y * bytes_per_line:y * bytes_per_line + width * step]
        for x in range(width):
            pixel = row[step * x:step * x + step]
            rgb = (pixel[2], pixel[1], pixel[0]) if byte_order == 0 else tuple(pixel[step - 3:])
            if rgb == GROUND:
                if found is None:
                    found = [x, y, x, y]
                else:
                    found = [min(found[0], x), min(found[1], y), max(found[2], x), max(found[3], y)]
    if found is None:
        print("none")
    else:
        print(found[0], found[1], found[2] - found[0] + 1, found[3] - found[1] + 1)


main()
