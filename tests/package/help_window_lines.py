#!/usr/bin/env python3
"""Counts the lines of text in an xwd dump of the help window: the bands of rows holding dark
pixels left of the close button and above the lower scroll bar. The note that TMB.DOC is
missing has two lines; the help document fills the window.

    help_window_lines.py DUMP.xwd
"""

import struct
import sys

BUTTON_X = 500  # the close button "閉じる" stands from x 510
SCROLL_BAR = 24  # the lower scroll bar and the frame below the grid


def read_xwd(path):
    with open(path, "rb") as f:
        data = f.read()
    header = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, depth, width, height = header[:6]
    bits_per_pixel, bytes_per_line, ncolors = header[11], header[12], header[19]
    if pixmap_format != 2 or bits_per_pixel != 32:
        raise SystemExit(f"unexpected xwd format {pixmap_format}, {bits_per_pixel} bits per pixel")
    start = header_size + 12 * ncolors
    return width, height, bytes_per_line, data[start:]


def dark_rows(path):
    width, height, stride, pixels = read_xwd(path)
    rows = []
    for y in range(height - SCROLL_BAR):
        line = pixels[y * stride:y * stride + 4 * min(width, BUTTON_X)]
        # Little-endian BGRX: a dark pixel has every channel below the middle.
        rows.append(any(max(line[x:x + 3]) < 128 for x in range(0, len(line), 4)))
    return rows


def main():
    rows = dark_rows(sys.argv[1])
    bands = sum(1 for y, dark in enumerate(rows) if dark and (y == 0 or not rows[y - 1]))
    print(bands)


if __name__ == "__main__":
    main()
