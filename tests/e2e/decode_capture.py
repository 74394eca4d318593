#!/usr/bin/env python3
"""Prints the International code heard in a recording (raw s16le mono), as a listener copies it:
characters one after another, a blank at each word gap, "?" for a code that is no character.

Edges are found as trainer_session.py finds them; tones and gaps are read in units of the tempo.
"""

import argparse
import os
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from trainer_session import CODES, recorded_crossings  # noqa: E402

MORE_CODES = {"0": "-----", "1": ".----", "2": "..---", "3": "...--", "4": "....-", "5": ".....",
              "6": "-....", "7": "--...", "8": "---..", "9": "----.", "/": "-..-.", "?": "..--.."}


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("capture")
    p.add_argument("--tempo", type=int, default=140)
    p.add_argument("--tone", type=int, default=33, help="note value of the tone")
    p.add_argument("--rate", type=int, default=48000)
    args = p.parse_args()

    hz = 110 * 2 ** ((args.tone - 1) / 12)
    found, _ = recorded_crossings(args.capture, hz, args.rate)
    if not found:
        print(f"no tone at {hz:.1f} Hz", file=sys.stderr)
        return 1
    edges = [position for position, _ in found]
    unit = Fraction(12 * args.rate, args.tempo)
    by_code = {code: char for char, code in {**CODES, **MORE_CODES}.items()}
    text, code = "", ""
    for k in range(0, len(edges) - 1, 2):
        code += "." if (edges[k + 1] - edges[k]) / unit < 2 else "-"
        gap = (edges[k + 2] - edges[k + 1]) / unit if k + 2 < len(edges) else 7
        if gap >= 2:
            text += by_code.get(code, "?") + (" " if gap >= 5 else "")
            code = ""
    print(text.strip())
    return 0


if __name__ == "__main__":
    sys.exit(main())
