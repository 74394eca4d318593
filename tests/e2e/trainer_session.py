#!/usr/bin/env python3
"""Checks the recording (raw s16le mono) of one sentence run of the trainer: the start signal
HR HR -...-, the sentence, the end signal .-.-., every tone at its pitch and every edge on its
exact sample; that the quit's menu closed during HR HR and the farewell box came only once the
end signal had begun.

Edges are found as measure_capture.py finds them (its envelope and crossings, applied in pieces
so that a two-minute recording fits in memory and time). The pitch is counted from the zero
crossings in the middle of each tone.

Prints what it heard and measured; exits 1 on any difference.
"""

import argparse
import array
import math
import multiprocessing
import os
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure_capture import crossings, envelope  # noqa: E402

CODES = {
    "A": ".-", "B": "-...", "C": "-.-.", "D": "-..", "E": ".", "F": "..-.", "G": "--.", "H": "....",
    "I": "..", "J": ".---", "K": "-.-", "L": ".-..", "M": "--", "N": "-.", "O": "---", "P": ".--.",
    "Q": "--.-", "R": ".-.", "S": "...", "T": "-", "U": "..-", "V": "...-", "W": ".--", "X": "-..-",
    "Y": "-.--", "Z": "--..", "=": "-...-", "+": ".-.-.",
}
PIECE = 1 << 18
MARGIN = 1024  # samples each side of a piece: far beyond the reach of the envelope's filters


def expected_units(sentence):
    """Units of the alternating tones and gaps: H R, 2 units more, H R, 8 more, =, a blank, the
    sentence, and the end signal right after its last character."""
    characters = [("H", 3), ("R", 5), ("H", 3), ("R", 13), ("=", 7)]
    for w, word in enumerate(sentence.split(" ")):
        if w:
            characters[-1] = (characters[-1][0], 7)
        characters += [(c, 3) for c in word]
    characters.append(("+", 0))
    units = []
    for char, gap in characters:
        for e, element in enumerate(CODES[char]):
            if e:
                units.append(1)
            units.append(1 if element == "." else 3)
        if gap:
            units.append(gap)
    return units


def decoded(units):
    """What the units sound as, for the report: characters apart by a blank, longer gaps by " / "."""
    by_code = {code: char for char, code in CODES.items()}
    text, code = "", ""
    for k, u in enumerate(units + [7]):
        if k % 2 == 0:
            code += "." if u == 1 else "-" if u == 3 else "?"
        elif u >= 3:
            text += by_code.get(code, f"[{code}]") + (" / " if u > 3 else " ")
            code = ""
    return text.strip(" /")


def piece_envelope(job):
    path, start, stop, hz, rate = job
    lo = max(0, start - MARGIN)
    samples = array.array("h")
    with open(path, "rb") as f:
        f.seek(2 * lo)
        samples.frombytes(f.read(2 * (stop + MARGIN - lo)))
    if sys.byteorder != "little":
        samples.byteswap()
    return array.array("d", envelope(samples, rate, hz)[start - lo:stop - lo])


def recorded_crossings(path, hz, rate):
    """The half-amplitude crossings of the tone in a recording, and the tone's plateau; ([], 0)
    when no tone sounds in it."""
    total = os.path.getsize(path) // 2
    jobs = [(path, s, min(total, s + PIECE), hz, rate) for s in range(0, total, PIECE)]
    env = array.array("d")
    with multiprocessing.Pool(min(4, os.cpu_count() or 1)) as pool:
        for part in pool.map(piece_envelope, jobs):
            env.extend(part)
    peak = max(env, default=0)
    if peak < 100:
        return [], 0
    loud = sorted(v for v in env[::7] if v > 0.5 * peak)
    plateau = loud[len(loud) // 2]
    return crossings(env, plateau / 2), plateau


def pitch(samples, rate, start, stop):
    """Frequency from the rising zero crossings between start and stop, interpolated."""
    rising = [n - 1 + samples[n - 1] / (samples[n - 1] - samples[n])
              for n in range(start + 1, stop) if samples[n - 1] < 0 <= samples[n]]
    if len(rising) < 2:
        return 0.0
    return (len(rising) - 1) * rate / (rising[-1] - rising[0])


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("capture")
    p.add_argument("--sentence", required=True)
    p.add_argument("--tempo", type=int, default=140)
    p.add_argument("--tone", type=int, default=33, help="note value of the tone")
    p.add_argument("--rate", type=int, default=48000)
    p.add_argument("--menu-closed", type=int, help="samples recorded when the quit's menu had closed")
    p.add_argument("--box-at", type=int, help="samples recorded when the farewell box appeared")
    p.add_argument("--tolerance", type=float, default=1.0, help="samples, for tones and gaps")
    p.add_argument("--grid-tolerance", type=float, default=0.5,
                   help="samples, for every edge against its nearest-sample nominal position")
    args = p.parse_args()

    total = os.path.getsize(args.capture) // 2
    hz = 110 * 2 ** ((args.tone - 1) / 12)
    found, plateau = recorded_crossings(args.capture, hz, args.rate)
    if not found:
        print(f"FAIL: no tone at {hz:.1f} Hz in {total / args.rate:.1f} s of recording")
        return 1
    if not found[0][1]:
        print("FAIL: the recording starts inside a tone")
        return 1
    edges = [position for position, _ in found]

    unit = Fraction(12 * args.rate, args.tempo)
    units = expected_units(args.sentence)
    nominal = [Fraction(0)]
    for u in units:
        nominal.append(nominal[-1] + u * unit)
    lengths = [b - a for a, b in zip(edges, edges[1:])]
    heard = [max(1, round(n / unit)) for n in lengths]
    print(f"heard: {decoded(heard)}")
    print(f"tones: {len(edges) // 2} found, {(len(units) + 1) // 2} expected, the first at "
          f"{edges[0] / args.rate:.2f} s; plateau {2 * plateau:.0f}")

    differ = [k for k, (a, b) in enumerate(zip(heard, units)) if a != b]
    if differ or len(heard) != len(units):
        k = differ[0] if differ else min(len(heard), len(units))
        print(f"FAIL: not the expected code; the first difference at {'tone' if k % 2 == 0 else 'gap'} "
              f"{k // 2 + 1} ({edges[k] / args.rate:.3f} s): {heard[k:k + 6]} heard, {units[k:k + 6]} expected")
        return 1

    failed = False
    if args.menu_closed is not None:
        # An open menu holds the program between characters. HR HR sounds as one character, so
        # a menu closed well before its end moves no tone.
        end_of_hr = edges[28] - 4 * unit
        print(f"the menu had closed at {args.menu_closed / args.rate:.2f} s, HR HR ended at "
              f"{end_of_hr / args.rate:.2f} s")
        if args.menu_closed > end_of_hr - args.rate // 2:
            print("FAIL: the menu was open near the end of HR HR")
            failed = True

    # Every edge on the sample nearest to its exact time from the first edge: a drop-out or a
    # late character shifts every edge after it.
    grid = [e - edges[0] - math.floor(n + Fraction(1, 2)) for e, n in zip(edges, nominal)]
    breaks = [j for j in range(1, len(grid)) if abs(grid[j] - grid[j - 1]) > args.grid_tolerance]
    for j in breaks[:10]:
        print(f"  break at {edges[j] / args.rate:.3f} s: {grid[j] - grid[j - 1]:+.2f} samples")
    worst_length = max(abs(a - float(m - n)) for a, n, m in zip(lengths, nominal, nominal[1:]))
    worst_grid = max(abs(o) for o in grid)
    print(f"tones and gaps: {len(lengths)}; worst length error {worst_length:.3f} samples; "
          f"worst edge {worst_grid:.3f} samples off its sample; breaks: {len(breaks)}")
    if breaks or worst_length > args.tolerance or worst_grid > args.grid_tolerance:
        print("FAIL: timing")
        failed = True

    # The pitch over the middle half unit of every tone, clear of its shaped edges.
    samples = array.array("h")
    with open(args.capture, "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    quarter = int(unit) // 4
    pitches = [pitch(samples, args.rate, int(a + b) // 2 - quarter, int(a + b) // 2 + quarter)
               for a, b in zip(edges[::2], edges[1::2])]
    print(f"pitch: {min(pitches):.2f} to {max(pitches):.2f} Hz, expected {hz:.2f} Hz")
    if max(abs(f - hz) for f in pitches) > 1.0:
        print("FAIL: pitch")
        failed = True

    if args.box_at is not None:
        # The end signal's five tones are the last ten edges.
        print(f"farewell box at {args.box_at / args.rate:.2f} s; the end signal from "
              f"{edges[-10] / args.rate:.2f} s to {edges[-1] / args.rate:.2f} s")
        if args.box_at < edges[-10]:
            print("FAIL: the farewell box came before the end of the text")
            failed = True

    if failed:
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
