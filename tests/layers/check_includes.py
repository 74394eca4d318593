#!/usr/bin/env python3
"""Fails on an include that crosses the layers the wrong way.

  check_includes.py ROOT     checks ROOT/src and ROOT/tests; prints each forbidden edge
  check_includes.py --self-test

Dependencies point down: text <- morse <- progress, material <- core (app) <- platform/qt <- tambril, and
text <- formats <- core: the file formats know nothing of the engine.
Only platform/qt (and the program around it) includes Qt; only platform/pulse the sound server's
client library; only audiofile the audio file libraries (libsndfile, libopus, libogg); only progress the
SQLite library. A quoted include without a folder is the including folder's own (or the tests'
support folder) and always allowed.
"""
import re
import sys
import tempfile
from pathlib import Path

ENGINE = {"text", "morse"}
FORMATS = {"text", "formats"}
PROGRESS = ENGINE | {"progress"}
MATERIAL = ENGINE | {"material"}
CORE = FORMATS | PROGRESS | MATERIAL | {"app"}
QT_HOST = CORE | {"platform/qt", "platform/pulse", "audiofile"}

# Where a file lives (its folder, or the file itself for the two programs) -> what it may include.
ALLOWED = {
    "src/text": {"text"},
    "src/morse": ENGINE,
    "src/audiofile": {"text", "audiofile"},
    "src/formats": FORMATS,
    "src/material": MATERIAL,
    "src/progress": PROGRESS,
    "src/app": CORE,
    "src/platform/test": CORE | {"platform/test"},
    "src/platform/pulse": ENGINE | {"platform/pulse"},
    "src/platform/qt": QT_HOST,
    "src/render": ENGINE | FORMATS | {"render"},
    "src/render_main.cpp": ENGINE | FORMATS | {"render", "audiofile"},
    "src/main.cpp": QT_HOST,
    "tests/support": ENGINE,
    "tests/text": {"text"},
    "tests/morse": ENGINE | {"render"},
    "tests/formats": FORMATS,
    "tests/audiofile": ENGINE | {"audiofile"},
    "tests/progress": PROGRESS,
    "tests/material": MATERIAL,
    "tests/core": CORE | {"platform/test"},
    "tests/fuzz": CORE | {"render", "platform/qt"},
    "tests/qt": QT_HOST | {"platform/test"},
    "tests/e2e": QT_HOST | {"platform/test"},
    "bench": QT_HOST | {"render", "platform/test"},
}
# Headers of an allowed folder that a layer still must not see: the desktop reads the learner's
# progress through progress/progress_reader.h, never the store itself.
FORBIDDEN_HEADERS = {
    "src/platform/qt": {"app/trainer.h", "app/errors.h", "progress/store.h"},
}
# System headers of one library, and the places that may include them.
QT = re.compile(r"Q[A-Za-z]*$|Qt[A-Za-z]*/|q[a-z]+\.h$")
PULSE = re.compile(r"pulse/")
SNDFILE = re.compile(r"sndfile\.hh?$|opus/|ogg/")
SQLITE = re.compile(r"sqlite3\.h$")
SYSTEM = [
    ("Qt", QT, {"src/platform/qt", "src/main.cpp", "tests/qt", "tests/e2e", "tests/fuzz", "bench"}),
    ("PulseAudio", PULSE, {"src/platform/pulse", "tests/e2e", "bench"}),
    ("the audio file libraries", SNDFILE, {"src/audiofile", "tests/audiofile"}),
    ("SQLite", SQLITE, {"src/progress", "tests/progress"}),
]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def place_of(relative):
    """The most specific key of ALLOWED the file falls under, or None."""
    best = None
    for key in ALLOWED:
        if relative == key or relative.startswith(key + "/"):
            if best is None or len(key) > len(best):
                best = key
    return best


def folder_of(header):
    parts = header.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return "/".join(parts[:2])
    return parts[0] if len(parts) > 1 else None


def violations(root):
    found = []
    for path in sorted(list((root / "src").rglob("*")) + list((root / "tests").rglob("*")) +
                       list((root / "bench").rglob("*"))):
        if path.suffix not in (".h", ".cpp") or "fixtures" in path.parts:
            continue
        relative = path.relative_to(root).as_posix()
        place = place_of(relative)
        if place is None:
            found.append(f"{relative}: in no layer; name its folder in tests/layers/check_includes.py")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quoted, header = m.group(1) == '"', m.group(2)
            where = f"{relative}:{number}: {line.strip()}"
            if quoted:
                folder = folder_of(header)
                if folder is not None and folder not in ALLOWED[place]:
                    found.append(f"{where}: {place} may not include {folder}")
                elif header in FORBIDDEN_HEADERS.get(place, set()):
                    found.append(f"{where}: {place} may not include {header}")
            else:
                for library, pattern, places in SYSTEM:
                    if pattern.match(header) and place not in places:
                        found.append(f"{where}: {place} may not include {library}")
    return found


def self_test():
    cases = {
        "src/text/a.h": ('#include "morse/synth.h"', "text may not include morse"),
        "src/morse/b.cpp": ('#include "app/state.h"', "morse may not include app"),
        "src/formats/c.h": ('#include "app/state.h"', "formats may not include app"),
        "src/formats/d.cpp": ("#include <QString>", "may not include Qt"),
        "src/formats/o.cpp": ('#include "morse/timing.h"', "formats may not include morse"),
        "src/app/e.cpp": ('#include "platform/qt/fonts.h"', "app may not include platform/qt"),
        "src/app/f.cpp": ("#include <QtCore/qglobal.h>", "may not include Qt"),
        "src/platform/qt/g.cpp": ('#include "app/trainer.h"', "may not include app/trainer.h"),
        "src/platform/qt/h.cpp": ('#include "app/errors.h"', "may not include app/errors.h"),
        "src/platform/qt/p.cpp": ('#include "progress/store.h"', "may not include progress/store.h"),
        "src/morse/i.cpp": ("#include <pulse/pulseaudio.h>", "may not include PulseAudio"),
        "src/platform/qt/l.cpp": ("#include <sndfile.h>", "may not include the audio file libraries"),
        "src/audiofile/m.cpp": ('#include "morse/synth.h"', "audiofile may not include morse"),
        "src/app/l.cpp": ("#include <sqlite3.h>", "may not include SQLite"),
        "src/progress/m.cpp": ('#include "formats/sentence_file.h"', "progress may not include formats"),
        "src/material/n.cpp": ('#include "app/state.h"', "material may not include app"),
        "tests/morse/j.cpp": ('#include "platform/test/scripted_host.h"', "may not include platform/test"),
        "src/extra/k.cpp": ("", "in no layer"),
    }
    allowed = {
        "src/platform/qt/ok.cpp": '#include "app/host.h"\n#include <QString>\n#include "formats/window_layout.h"',
        "src/app/ok.cpp": '#include "formats/sentence_file.h"\n#include "local.h"\n#include <vector>',
        "src/formats/ok.cpp": '#include "formats/window_layout.h"\n#include "text/sjis.h"',
    }
    with tempfile.TemporaryDirectory() as tmp:
        root = Path(tmp)
        for name, text in list(allowed.items()) + [(n, c[0]) for n, c in cases.items()]:
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text + "\n", encoding="utf-8")
        (root / "bench").mkdir()
        found = violations(root)
    failures = []
    for name, (_, message) in cases.items():
        if not any(v.startswith(name + ":") and message in v for v in found):
            failures.append(f"not reported: {name}: {message}")
    for v in found:
        if not any(v.startswith(name + ":") for name in cases):
            failures.append(f"reported although allowed: {v}")
    for f in failures:
        print(f)
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = violations(Path(argv[1]))
    for v in found:
        print(v)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
