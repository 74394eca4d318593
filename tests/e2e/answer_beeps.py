#!/usr/bin/env python3
"""Checks the recording (raw s16le mono) of a wrong answer in the answering mode: Morse tones of
the first question, then exactly two beeps at the beep pitch, then the Morse tones of the next
question. Each beep lasts its length and the two are their gap apart (every edge at half
amplitude, within a sample and a half); the first beep begins only after the question's
three-unit character end, and the next question only after the gap that follows the second beep.

Prints what it measured; exits 1 on any difference.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure_capture import read_capture, tone_stretches  # noqa: E402

BEEP_SECONDS = 0.1
GAP_SECONDS = 0.1
BEEP_HZ = 1760.0


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("capture")
    p.add_argument("--rate", type=int, default=48000)
    p.add_argument("--tempo", type=int, default=140)
    p.add_argument("--tone", type=int, default=33, help="note value of the Morse tone")
    p.add_argument("--tolerance", type=float, default=1.5, help="samples, for beep lengths and gaps")
    args = p.parse_args()

    samples = read_capture(args.capture)
    rate = args.rate
    unit = 12 * rate / args.tempo
    morse_hz = 110 * 2 ** ((args.tone - 1) / 12)

    morse, plateau = tone_stretches(samples, rate, morse_hz)
    # The beeps sound as loud as the Morse tone, which leaks into their filter at an eighth.
    beeps, _ = tone_stretches(samples, rate, BEEP_HZ, least=plateau / 2)
    print(f"{len(samples) / rate:.2f} s recorded; Morse tones at {morse_hz:.1f} Hz: {len(morse)}; "
          f"beeps at {BEEP_HZ:.0f} Hz: " + ", ".join(f"{a / rate:.3f}-{b / rate:.3f} s" for a, b in beeps))
    if len(beeps) != 2:
        print(f"FAIL: {len(beeps)} beeps heard, 2 expected")
        return 1
    (b1, e1), (b2, e2) = beeps
    before = [s for s in morse if s[1] <= b1]
    after = [s for s in morse if s[0] >= e2]
    inside = [s for s in morse if s not in before and s not in after]
    failed = False
    for name, measured, nominal in (("first beep", e1 - b1, BEEP_SECONDS * rate),
                                    ("second beep", e2 - b2, BEEP_SECONDS * rate),
                                    ("gap between the beeps", b2 - e1, GAP_SECONDS * rate)):
        print(f"{name}: {measured:.2f} samples, {nominal:.0f} nominal")
        if abs(measured - nominal) > args.tolerance:
            print(f"FAIL: {name}")
            failed = True
    if not before or not after or inside:
        print(f"FAIL: Morse tones {len(before)} before, {len(inside)} during, {len(after)} after the beeps")
        return 1
    lead = b1 - before[-1][1]
    follow = after[0][0] - e2
    print(f"the first beep {lead / unit:.2f} units after the question's last tone; the next question "
          f"{follow / rate * 1000:.1f} ms after the second beep")
    if lead < 3 * unit - args.tolerance:
        print("FAIL: the first beep came before the character had ended")
        failed = True
    if follow < GAP_SECONDS * rate - args.tolerance:
        print("FAIL: the next question came inside the gap after the beeps")
        failed = True
    if not failed:
        print("OK")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
