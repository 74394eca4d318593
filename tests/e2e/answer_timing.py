#!/usr/bin/env python3
"""Checks that the questions of the answering mode sounded whole while their answers were being
written: in a recording (raw s16le mono) every Morse tone lasts one or three units and every gap
inside a character one unit, each within the tolerance in samples, and there are as many
characters as questions were asked. A late join would stretch a gap inside a character.

Prints what it measured; exits 1 on any difference.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure_capture import read_capture, tone_stretches  # noqa: E402


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("capture")
    p.add_argument("--characters", type=int, required=True, help="questions that sounded")
    p.add_argument("--rate", type=int, default=48000)
    p.add_argument("--tempo", type=int, default=140)
    p.add_argument("--tone", type=int, default=33, help="note value of the Morse tone")
    p.add_argument("--tolerance", type=float, default=1.0, help="samples")
    args = p.parse_args()

    unit = 12 * args.rate / args.tempo
    tones, _ = tone_stretches(read_capture(args.capture), args.rate, 110 * 2 ** ((args.tone - 1) / 12))
    characters, worst, bad = [], 0.0, []
    for i, (start, end) in enumerate(tones):
        length = end - start
        units = 1 if abs(length - unit) < abs(length - 3 * unit) else 3
        worst = max(worst, abs(length - units * unit))
        if abs(length - units * unit) > args.tolerance:
            bad.append(f"tone {i}: {length:.2f} samples, not {units} units")
        gap = start - tones[i - 1][1] if i else None
        if gap is None or gap > 2 * unit:
            characters.append("")
        else:
            worst = max(worst, abs(gap - unit))
            if abs(gap - unit) > args.tolerance:
                bad.append(f"gap before tone {i}: {gap:.2f} samples, not one unit")
        characters[-1] += "." if units == 1 else "-"
    print(f"{len(tones)} tones in {len(characters)} characters: {' '.join(characters)}; "
          f"worst difference {worst:.2f} samples")
    if len(characters) != args.characters:
        bad.append(f"{len(characters)} characters, not {args.characters}")
    for b in bad:
        print(b)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
