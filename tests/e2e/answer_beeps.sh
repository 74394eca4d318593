#!/bin/bash
# The beeps of a wrong answer, end to end: the trainer in its real window under an X server and a
# PulseAudio server of its own enters "5:ｷｰで解答" from the menu, a wrong key ("1": the series
# holds letters only) is typed after the first question, and the null sink's monitor must
# hold the first character, then two beeps through the program's own output, then the next
# character, none of them overlapping (answer_beeps.py measures it).
# Measures the real-time capture.
#
#   answer_beeps.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: answer_beeps.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
rate=48000

source "$here/private_pulse.bash"
source "$here/trainer_x.bash"
session_prepare tambril_beeps
session_start 3

choose_from_menu m c
poll 10 sounding || fail "no question sounded within 10 s of choosing the mode"

# The wrong answer after a thought: the question (at most 1.4 s) has played and the idle stream
# has been corked, so the beeps must uncork it.
sleep 2.5
timeout 10 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
xdotool key 1
typed_at=$(captured)
# The beeps and the next question take under 2 s; 3 s of recording leave room for both.
poll 15 captured_past $((typed_at + 3 * rate)) || fail "the recording stalled"
trainer_alive || fail "the trainer ended during the practice"
grep -q '^tambril: ' "$scratch/trainer.err" && fail "the trainer had no sound device"
capture_stop

python3 "$here/answer_beeps.py" "$capture" --rate $rate || fail "the recording"
