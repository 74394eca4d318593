#!/bin/bash
# Key to sound: the time from an X key event to the first sample of its tone in the sink. The
# trainer runs in its real window under an X server and a private PulseAudio null sink whose
# monitor is recorded; in "4:ｷｰによる学習" the key E is typed ten times, each after the output
# has been idle long enough to be corked, and then in "5:ｷｰで解答" the key * ten times, which
# sounds the question again as an answer sounds the next one. cw (a peer Morse tool, when
# installed) then gets the letter E the same way on its standard input, into the same sink.
#
# A key's moment is the recording's length just before the key is sent. The recording reaches
# the file up to parec's 20 ms after it sounded, so each figure is at most that much too long.
# Target: under 50 ms. Measured (Release, a null sink read at 20 ms): key learning 1-21 ms and the
# question again 1-21 ms (median 1 ms), cw 1-10 ms in the same run; 131-171 ms while the notes
# waited behind the 200 ms of buffered silence. The 20 ms steps are the null sink's own.
#
#   bench/key_latency.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: key_latency.sh BUILD_DIR}" && pwd)
e2e=$(cd "$(dirname "$0")/../tests/e2e" && pwd)
rate=48000
keys=10

source "$e2e/private_pulse.bash"
source "$e2e/trainer_x.bash"
session_prepare tambril_latency
session_start 1
marks=$scratch/marks
: >"$marks"

# Types KEY ten times into the main window, each after the sound of the one before has ended.
keys_into_window() {
  local label=$1 key=$2
  for _ in $(seq $keys); do
    sleep 1.5  # idle: the tone of the key before has ended and the stream is corked
    timeout 10 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
    echo "$label $(captured)" >>"$marks"
    xdotool key "$key"
  done
  sleep 1
}

choose_from_menu m k
keys_into_window tambril-key-learning e
xdotool key Return  # leaves key learning
sleep 1
choose_from_menu m c
sleep 2  # the first question
keys_into_window tambril-question-again asterisk
kill "$trainer_pid"
wait "$trainer_pid" 2>/dev/null || true
trainer_pid=

if command -v cw >/dev/null; then
  mkfifo "$scratch/cw.in"
  cw -s p -w 20 -t 698 --noecho <"$scratch/cw.in" >/dev/null 2>"$scratch/cw.err" &
  cw_pid=$!
  exec 4>"$scratch/cw.in"
  sleep 1
  for _ in $(seq $keys); do
    sleep 1.5
    echo "cw $(captured)" >>"$marks"
    printf 'e' >&4
  done
  sleep 1
  exec 4>&-
  kill "$cw_pid" 2>/dev/null || true
  wait "$cw_pid" 2>/dev/null || true
fi
capture_stop

python3 - "$capture" "$marks" "$rate" <<'PY'
import array, sys
capture, marks, rate = sys.argv[1], sys.argv[2], int(sys.argv[3])
samples = array.array("h")
with open(capture, "rb") as f:
    samples.frombytes(f.read())
by_tool = {}
for line in open(marks):
    tool, at = line.split()
    at = int(at)
    # Louder than a dither or a click: the tone's rise, a fraction of a millisecond in.
    onset = next((i for i in range(at, len(samples)) if abs(samples[i]) > 500), None)
    by_tool.setdefault(tool, []).append(None if onset is None else (onset - at) * 1000 / rate)
for tool, figures in by_tool.items():
    heard = sorted(f for f in figures if f is not None)
    if not heard:
        print(f"{tool}: no tone after any key")
        continue
    print(f"{tool}: {len(heard)} of {len(figures)} keys heard; key to sound {heard[0]:.0f}-{heard[-1]:.0f} ms, "
          f"median {heard[len(heard) // 2]:.0f} ms")
PY
