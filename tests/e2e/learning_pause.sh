#!/bin/bash
# The pause of character learning in the real stream: the trainer in its real window under an X
# server and a PulseAudio server of its own plays "3:文字の学習" from Start into a null sink
# whose monitor is recorded; between every two characters lie their three units and 800 ms, each
# edge on its exact sample (learning_pause.py measures it).
# Measures the real-time capture.
#
#   learning_pause.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: learning_pause.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
rate=48000

source "$here/private_pulse.bash"
source "$here/trainer_x.bash"
session_prepare tambril_learning
session_start 3

choose_from_menu m l
click_start
poll 10 sounding || fail "no sound within 10 s of clicking Start"
started_at=$(captured)
# Five characters or more: each lasts at most 22 units (1.9 s) with its pause.
poll 30 captured_past $((started_at + 10 * rate)) || fail "the recording stalled"
trainer_alive || fail "the trainer ended during the run"
grep -q '^tambril: ' "$scratch/trainer.err" && fail "the trainer had no sound device"
capture_stop

python3 "$here/learning_pause.py" "$capture" --rate $rate || fail "the recording"
