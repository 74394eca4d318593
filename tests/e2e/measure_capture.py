#!/usr/bin/env python3
"""Measures the Morse timing of a recorded stream (raw s16le mono) against the expected code.

Edges are found at half amplitude of the tone's envelope: the stream is demodulated at the tone
frequency and smoothed by a symmetric filter, which keeps the half-amplitude point of a
symmetric edge ramp where it is, and the crossing is interpolated between samples.

The expected code is written as dots and dashes, characters apart by a blank, words by " / ".
Nominal edges follow from one unit = 12 / tempo seconds: every edge at the nearest sample of its
exact cumulative time from the first edge. Or they come from the notes the output scheduled
(play_text --schedule), which takes late joins out of the comparison.

Prints the measured figures; exits 1 when the tones do not match, when a tone or gap is more than
the tolerance away from its exact length, or when an edge is off its sample.

With --cut the recording holds one place where the output lost what it had buffered (a suspended
sink): up to there the tones must be the code's, the last one possibly cut short; after a gap of
any length the character that was cut must sound again whole, and everything after it exactly.
"""

import argparse
import array
import itertools
import math
import sys
from fractions import Fraction


def envelope(samples, rate, hz):
    """Amplitude envelope at `hz` (scaled by 1/2), same length as samples, zero delay."""
    w = 2 * math.pi * hz / rate
    i = [x * math.cos(w * n) for n, x in enumerate(samples)]
    q = [x * math.sin(w * n) for n, x in enumerate(samples)]
    # An odd box of about one tone period, three times over: nulls on the 2f ripple, symmetric.
    length = max(3, round(rate / hz)) | 1
    for _ in range(3):
        i = centred_box(i, length)
        q = centred_box(q, length)
    return [math.hypot(a, b) for a, b in zip(i, q)]


def centred_box(values, length):
    half = length // 2
    sums = [0.0] + list(itertools.accumulate(values))
    n = len(values)
    return [(sums[min(n, k + half + 1)] - sums[max(0, k - half)]) / length for k in range(n)]


def crossings(env, level):
    """Sub-sample positions where env crosses level: a list of (position, rising)."""
    found = []
    above = env[0] >= level
    for n in range(1, len(env)):
        now = env[n] >= level
        if now != above:
            a, b = env[n - 1], env[n]
            found.append((n - 1 + (level - a) / (b - a), now))
            above = now
    return found


def read_capture(path):
    """The samples of a raw s16le mono recording."""
    samples = array.array("h")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def tone_stretches(samples, rate, hz, least=100.0):
    """(start, end) of every stretch that sounds at hz, at half its plateau, and the plateau.
    A plateau below `least` is another tone leaking through the filter: no stretches. A tone cut
    by the start or the end of the recording is left out."""
    env = envelope(samples, rate, hz)
    peak = max(env, default=0)
    loud = sorted(v for v in env if v > 0.5 * peak)
    plateau = loud[len(loud) // 2] if loud else 0
    if plateau < least:
        return [], plateau
    found = crossings(env, plateau / 2)
    if found and not found[0][1]:
        found = found[1:]
    return [(a, b) for (a, _), (b, _) in zip(found[::2], found[1::2])], plateau


def expected_units(code):
    """Units of the alternating tones and gaps of the code, starting and ending with a tone."""
    units = []
    for w, word in enumerate(code.split(" / ")):
        for c, char in enumerate(word.split()):
            if units:
                units.append(7 if c == 0 and w > 0 else 3)
            for e, element in enumerate(char):
                if e:
                    units.append(1)
                units.append({".": 1, "-": 3}[element])
    return units


def code_edges(code, rate, tempo):
    """Exact times of the edges, in samples from the first, as the code sounds at the tempo."""
    unit = Fraction(12 * rate, tempo)
    times = [Fraction(0)]
    for u in expected_units(code):
        times.append(times[-1] + u * unit)
    return times


def first_tones(code):
    """Index of each character's first tone, in code order."""
    starts, tones = [], 0
    for word in code.split(" / "):
        for char in word.split():
            starts.append(tones)
            tones += len(char)
    return starts


def compare(edges, nominal, tolerance, grid_tolerance):
    """Lines describing how the edges stand against the nominal ones, and whether they match."""
    if len(edges) != len(nominal):
        return [f"FAIL: {len(edges) // 2} tones found, {len(nominal) // 2} expected "
                "(a drop-out splits a tone)"], False
    if len(edges) < 2:
        return ["no tones to compare"], True
    # Edge k's offset from its nominal sample; a break is where that offset jumps (a drop-out or
    # a late join shifts everything after it).
    offsets = [e - edges[0] - (math.floor(n + Fraction(1, 2)) - math.floor(nominal[0] + Fraction(1, 2)))
               for e, n in zip(edges, nominal)]
    worst_length = max(abs((b - a) - float(m - n))
                       for a, b, n, m in zip(edges, edges[1:], nominal, nominal[1:]))
    breaks = [k for k in range(1, len(offsets)) if abs(offsets[k] - offsets[k - 1]) > grid_tolerance]
    lines = []
    for k in breaks[:10]:
        kind = "tone" if k % 2 == 1 else "gap"
        lines.append(f"  break at edge {k}, the end of {kind} {(k + 1) // 2}: "
                     f"{offsets[k] - offsets[k - 1]:+.2f} samples")
    worst_grid = max(abs(o) for o in offsets)
    lines.append(f"tones and gaps: {len(edges) - 1}; worst length error {worst_length:.3f} samples; "
                 f"worst edge {worst_grid:.3f} samples off its sample; breaks: {len(breaks)}")
    ok = not breaks and worst_length <= tolerance and worst_grid <= grid_tolerance
    return lines, ok


def split_at_cut(edges, nominal, code, tolerance):
    """The recording's edges before and after the cut, with the nominal edges each must match;
    None when the recording is no cut code."""
    k = next((k for k in range(1, len(edges))
              if k >= len(nominal) or abs((edges[k] - edges[k - 1]) - float(nominal[k] - nominal[k - 1])) > tolerance),
             None)
    if k is None:
        return (edges, nominal), ([], [])
    # Edge k ends a tone cut short (k odd) or a gap that is not the code's (k even): the first
    # tone not heard whole is the one it ends or the one after that gap.
    cut_tone = k // 2
    before = edges[:k] if k % 2 == 0 else edges[:k - 1]
    after = edges[k + 1:] if k % 2 == 1 else edges[k:]
    starts = first_tones(code)
    replayed = max(s for s in starts if s <= cut_tone)
    print(f"cut at {edges[k] / 48000:.3f} s in tone {cut_tone + 1}; the character from tone "
          f"{replayed + 1} must sound again")
    return (before, nominal[:len(before)]), (after, nominal[2 * replayed:])


def schedule_edges(path):
    """Edges of the tones the output scheduled ("value start end" frames a line), from the first,
    and by how many frames each late join (a note starting after the one before it ended) came late."""
    with open(path) as f:
        notes = [tuple(map(int, line.split())) for line in f if line.strip()]
    late = [b[1] - a[2] for a, b in zip(notes, notes[1:]) if b[1] != a[2]]
    frames = [x for value, start, end in notes if value > 0 for x in (start, end)]
    return [x - frames[0] for x in frames], late


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("capture")
    p.add_argument("--code", help='expected code, e.g. "-.-. --.- / -.. ."')
    p.add_argument("--schedule", help="take the nominal edges from the notes the output scheduled "
                   "instead of the code: then a break is a drop-out of the stream alone")
    p.add_argument("--cut", action="store_true", help="the recording holds one cut (see above)")
    p.add_argument("--tempo", type=int, default=140)
    p.add_argument("--tone", type=int, default=33, help="note value of the tone")
    p.add_argument("--rate", type=int, default=48000)
    p.add_argument("--tolerance", type=float, default=1.0, help="samples, for tones and gaps")
    p.add_argument("--grid-tolerance", type=float, default=0.5,
                   help="samples, for every edge against its nearest-sample nominal position")
    args = p.parse_args()
    if not args.code and not args.schedule:
        p.error("give --code or --schedule")
    if args.cut and (args.schedule or not args.code):
        p.error("--cut takes --code")

    samples = read_capture(args.capture)
    if len(samples) < args.rate // 10:
        sys.exit(f"capture too short: {len(samples)} samples")

    hz = 110 * 2 ** ((args.tone - 1) / 12)
    env = envelope(samples, args.rate, hz)
    peak = max(env)
    if peak < 1:
        sys.exit("FAIL: the capture is silent")
    loud = sorted(v for v in env if v > 0.5 * peak)
    plateau = loud[len(loud) // 2]
    found = crossings(env, plateau / 2)
    if found and not found[0][1]:
        sys.exit("the capture starts inside a tone")
    edges = [position for position, _ in found]

    if args.schedule:
        nominal, late = schedule_edges(args.schedule)
        print(f"late joins in the schedule: {len(late)}"
              + "".join(f"; {1000 * frames / args.rate:.0f} ms" for frames in late))
    else:
        nominal = code_edges(args.code, args.rate, args.tempo)
    if args.code and args.schedule and len(code_edges(args.code, args.rate, args.tempo)) != len(nominal):
        print("FAIL: the scheduled notes are not the expected code")
        return 1
    print(f"tones: {len(edges) // 2} found, {len(nominal) // 2} expected; plateau {2 * plateau:.0f}")
    parts = [(edges, nominal)]
    if args.cut:
        parts = split_at_cut(edges, nominal, args.code, args.tolerance)
    ok = True
    for part_edges, part_nominal in parts:
        lines, part_ok = compare(part_edges, part_nominal, args.tolerance, args.grid_tolerance)
        print("\n".join(lines))
        ok = ok and part_ok
    if not ok:
        print("FAIL: timing")
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
