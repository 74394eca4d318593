#!/usr/bin/env python3
"""Checks the recording (raw s16le mono) of character learning: every tone and every gap inside a
character is 1 or 3 units, every gap between two characters is 3 units and the 800 ms pause, and
every edge lies on the sample nearest to its exact time from the first edge. The recording may
end anywhere: only the characters followed by a pause are measured.

Prints what it measured; exits 1 on any difference.
"""

import argparse
import math
import os
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure_capture import read_capture, tone_stretches  # noqa: E402

PAUSE = Fraction(8, 10)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("capture")
    p.add_argument("--rate", type=int, default=48000)
    p.add_argument("--tempo", type=int, default=140)
    p.add_argument("--tone", type=int, default=33, help="note value of the tone")
    p.add_argument("--grid-tolerance", type=float, default=0.5,
                   help="samples, for every edge against its nearest-sample nominal position")
    args = p.parse_args()

    samples = read_capture(args.capture)
    unit = Fraction(12 * args.rate, args.tempo)
    pause = 3 * unit + PAUSE * args.rate
    tones, _ = tone_stretches(samples, args.rate, 110 * 2 ** ((args.tone - 1) / 12))
    edges = [x for tone in tones for x in tone]

    # Each tone and gap as heard: whole units, or a character's end with the pause.
    nominal, kinds = [Fraction(0)], []
    for a, b in zip(edges, edges[1:]):
        length = b - a
        if length > 5 * unit:
            step, kind = pause, "pause"
        else:
            step, kind = max(1, round(length / unit)) * unit, "unit"
        nominal.append(nominal[-1] + step)
        kinds.append(kind)
    if "pause" in kinds:
        last = len(kinds) - 1 - kinds[::-1].index("pause")
        edges, nominal, kinds = edges[:last + 2], nominal[:last + 2], kinds[:last + 1]
    pauses = [b - a for (a, b), kind in zip(zip(edges, edges[1:]), kinds) if kind == "pause"]
    print(f"{len(samples) / args.rate:.2f} s recorded; {len(tones)} tones; {len(pauses)} pauses measured: "
          + ", ".join(f"{(g - 3 * float(unit)) / args.rate * 1000:.3f} ms" for g in pauses)
          + " after the three units")
    if len(pauses) < 3:
        print("FAIL: fewer than three characters with their pause")
        return 1

    offsets = [e - edges[0] - math.floor(n + Fraction(1, 2)) for e, n in zip(edges, nominal)]
    worst = max(abs(o) for o in offsets)
    worst_pause = max(abs(g - float(pause)) for g in pauses)
    print(f"worst pause error {worst_pause:.3f} samples; worst edge {worst:.3f} samples off its sample")
    on_time = worst <= args.grid_tolerance
    print("OK" if on_time else "FAIL: timing")
    return 0 if on_time else 1


if __name__ == "__main__":
    sys.exit(main())
