#!/usr/bin/env python3
"""Checks a practice saved by the window: decodes its tones (International code at tempo 140,
48 kHz), renders the decoded text again with tambril-render --signals and compares the samples.

  save_audio.py SAVED.wav TAMBRIL_RENDER SCRATCH
"""
import array
import subprocess
import sys

RATE = 48000
UNIT = RATE * 12 / 140  # samples of one element unit at the default tempo
CODE = {".-": "A", "-...": "B", "-.-.": "C", "-..": "D", ".": "E", "..-.": "F", "--.": "G", "....": "H",
        "..": "I", ".---": "J", "-.-": "K", ".-..": "L", "--": "M", "-.": "N", "---": "O", ".--.": "P",
        "--.-": "Q", ".-.": "R", "...": "S", "-": "T", "..-": "U", "...-": "V", ".--": "W", "-..-": "X",
        "-.--": "Y", "--..": "Z"}


def samples(path):
    """The 16-bit mono samples of a WAV file, its chunks walked (plain or extensible format)."""
    data = open(path, "rb").read()
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE", "not a WAV file"
    at, rate = 12, None
    while at + 8 <= len(data):
        kind, size = data[at:at + 4], int.from_bytes(data[at + 4:at + 8], "little")
        body = data[at + 8:at + 8 + size]
        if kind == b"fmt ":
            channels, rate, bits = (int.from_bytes(body[2:4], "little"), int.from_bytes(body[4:8], "little"),
                                    int.from_bytes(body[14:16], "little"))
            assert (channels, rate, bits) == (1, RATE, 16), f"{channels} channels, {rate} Hz, {bits} bits"
        if kind == b"data":
            pcm = array.array("h")
            pcm.frombytes(body)
            return pcm
        at += 8 + size + (size & 1)
    raise AssertionError("no data chunk")


def runs(pcm):
    """(sounding, length in samples) runs: a tone is on while any sample of the last period is loud."""
    window = int(RATE / 698) + 2
    out, state, start, last_loud = [], False, 0, -window
    for i, v in enumerate(pcm):
        if abs(v) > 2000:
            if not state:
                if out or i > 0:
                    out.append((False, i - start))
                state, start = True, i
            last_loud = i
        elif state and i - last_loud > window:
            out.append((True, last_loud + 1 - start))
            state, start = False, last_loud + 1
    if state:
        out.append((True, len(pcm) - start))
    return out


def decode(pcm):
    """The characters heard, a blank for each word gap; the signals as '?'."""
    text, element = "", ""
    for sounding, length in runs(pcm)[1:]:  # the lead-in's silence first
        units = round(length / UNIT)
        if sounding:
            element += "." if units == 1 else "-"
        elif units >= 3:
            text += CODE.get(element, "?") + (" " if units >= 5 else "")
            element = ""
    return text + CODE.get(element, "?")


def main(saved, render, scratch):
    pcm = samples(saved)
    heard = decode(pcm)
    # The signals as they decode: around a text of one "E".
    framed = f"{scratch}/framed.wav"
    subprocess.run([render, "--signals", "-o", framed, "E"], check=True)
    start, end = decode(samples(framed)).split("E")
    assert heard.startswith(start) and heard.endswith(end), f"no start and end signals in {heard!r}"
    text = heard[len(start):len(heard) - len(end)]
    assert len(text.replace(" ", "")) == 199 and set(text) <= set(CODE.values()) | {" "}, f"not one group text: {text!r}"
    again = f"{scratch}/again.wav"
    subprocess.run([render, "--signals", "-o", again, text], check=True)
    reference = samples(again)
    if pcm != reference:
        raise AssertionError(f"{len(pcm)} samples, rendered again {len(reference)}: they differ")
    print(f"save_audio.py: {len(pcm)} samples ({len(pcm) / RATE:.3f} s), text {text[:30]!r}...: "
          "as tambril-render makes it")


if __name__ == "__main__":
    main(*sys.argv[1:])
