#!/usr/bin/env python3
"""Hears one call in a recording (raw s16le mono) of callsign training, as a listener would.

  callsign_capture.py CAPTURE --from SAMPLE [--rate 48000] [--hz 698.46]

Waits for nothing: looks at the samples from SAMPLE on. When they hold tones followed by at
least --quiet seconds of silence, prints "CALL UNIT_SAMPLES END_SAMPLE": the call decoded from
the tones' lengths (dots and dashes by the shortest tone, characters apart where a gap is longer
than two units), the mean length of a dot in samples, and the sample where the last tone ended.
Exits 2 when the call has not finished yet, 1 when the tones do not read as a call.
"""

import argparse
import array
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure_capture import crossings, envelope  # noqa: E402

CODES = {
    ".-": "A", "-...": "B", "-.-.": "C", "-..": "D", ".": "E", "..-.": "F", "--.": "G", "....": "H",
    "..": "I", ".---": "J", "-.-": "K", ".-..": "L", "--": "M", "-.": "N", "---": "O", ".--.": "P",
    "--.-": "Q", ".-.": "R", "...": "S", "-": "T", "..-": "U", "...-": "V", ".--": "W", "-..-": "X",
    "-.--": "Y", "--..": "Z", "-----": "0", ".----": "1", "..---": "2", "...--": "3", "....-": "4",
    ".....": "5", "-....": "6", "--...": "7", "---..": "8", "----.": "9", "-..-.": "/",
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("capture")
    parser.add_argument("--from", dest="start", type=int, required=True)
    parser.add_argument("--rate", type=int, default=48000)
    parser.add_argument("--hz", type=float, default=698.46)
    parser.add_argument("--quiet", type=float, default=0.6)
    args = parser.parse_args()

    samples = array.array("h")
    with open(args.capture, "rb") as f:
        f.seek(2 * args.start)
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    quiet = int(args.quiet * args.rate)
    loud = [n for n in range(0, len(samples), 64) if abs(samples[n]) > 1000]
    if not loud or len(samples) - loud[-1] < quiet:
        return 2
    # From a little before the first tone to a little after the last.
    lo, hi = max(0, loud[0] - 2048), min(len(samples), loud[-1] + 4096)
    env = envelope(samples[lo:hi], args.rate, args.hz)
    edges = crossings(env, max(env) / 2)
    if len(edges) < 2 or not edges[0][1] or len(edges) % 2:
        print(f"edges do not pair: {len(edges)}", file=sys.stderr)
        return 1
    tones = [(edges[k][0], edges[k + 1][0]) for k in range(0, len(edges), 2)]
    lengths = [b - a for a, b in tones]
    unit = min(lengths)
    dots = [x for x in lengths if x < 2 * unit]
    call, code = "", ""
    for k, (a, b) in enumerate(tones):
        if k and a - tones[k - 1][1] > 2 * unit:
            call += CODES.get(code, "?")
            code = ""
        code += "." if b - a < 2 * unit else "-"
    call += CODES.get(code, "?")
    if "?" in call:
        print(f"not a call: {call}", file=sys.stderr)
        return 1
    print(call, round(sum(dots) / len(dots), 1), args.start + lo + round(tones[-1][1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
