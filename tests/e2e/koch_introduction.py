#!/usr/bin/env python3
"""Decodes the start of a recorded Koch session (raw s16le mono, 48 kHz, International code at
tempo 140) and checks that it opens with each new character alone, several times, before the
groups: the course's first session sounds K five times, then M five times, then groups of K and M.

  koch_introduction.py CAPTURE.raw
"""
import array
import sys

from save_audio import decode


def main(path):
    pcm = array.array("h")
    with open(path, "rb") as f:
        pcm.frombytes(f.read())
    heard = decode(pcm).split()
    assert len(heard) >= 11, f"too little decoded: {heard}"
    assert heard[:10] == ["K"] * 5 + ["M"] * 5, f"the session does not open with K and M alone: {heard[:12]}"
    # What follows the introduction is groups drawn from the two (the last one may be cut).
    groups = heard[10:-1] or heard[10:]
    assert all(set(g) <= {"K", "M"} and len(g) == 5 for g in groups), f"not groups of K and M: {groups}"
    print(f"koch_introduction.py: {' '.join(heard[:10])}, then {len(groups)} group(s) such as {groups[0]}")


if __name__ == "__main__":
    main(*sys.argv[1:])
