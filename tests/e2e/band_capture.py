#!/usr/bin/env python3
"""Checks a recording (raw s16le mono, 48 kHz) of runs played with noise on: the band sounds
over each run and is digital silence between runs, and the noise sits at the set ratio.

  band_capture.py CAPTURE --runs N --snr DB
"""
import argparse
import array
import math
import sys

RATE = 48000
AMPLITUDE = 16384  # the tone's peak at full volume


def segments(samples, gap):
    """Spans of sound apart by at least `gap` samples of exact zeros."""
    spans, start, zeros = [], None, 0
    for i, s in enumerate(samples):
        if s != 0:
            if start is None:
                start = i
            zeros = 0
            end = i + 1
        elif start is not None:
            zeros += 1
            if zeros >= gap:
                spans.append((start, end))
                start = None
    if start is not None:
        spans.append((start, end))
    return spans


def quietest_power(samples, start, end, window):
    """The lowest mean power over windows of the span: a window of noise alone."""
    best = None
    for at in range(start, end - window, window // 4):
        power = sum(s * s for s in samples[at:at + window]) / window
        best = power if best is None else min(best, power)
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("capture")
    parser.add_argument("--runs", type=int, required=True)
    parser.add_argument("--snr", type=float, required=True)
    args = parser.parse_args()
    samples = array.array("h")
    with open(args.capture, "rb") as f:
        samples.frombytes(f.read())
    spans = segments(samples, RATE // 2)
    print(f"band_capture.py: sound in {[(round(a / RATE, 3), round(b / RATE, 3)) for a, b in spans]} s")
    if len(spans) != args.runs:
        print(f"FAIL: {len(spans)} stretches of sound for {args.runs} runs")
        return 1
    failed = 0
    for a, b in spans:
        noise = quietest_power(samples, a, b, RATE // 20)
        if not noise:
            print(f"FAIL: no noise over the run from {a / RATE:.3f} s")
            failed = 1
            continue
        snr = 10 * math.log10(AMPLITUDE * AMPLITUDE / 2 / noise)
        print(f"band_capture.py: run of {(b - a) / RATE:.3f} s, noise at {snr:.2f} dB below the tone")
        if abs(snr - args.snr) > 1.5:
            print(f"FAIL: the noise is not at {args.snr} dB")
            failed = 1
    return failed


if __name__ == "__main__":
    sys.exit(main())
