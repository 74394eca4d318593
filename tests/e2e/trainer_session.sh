#!/bin/bash
# The trainer in its real window, end to end, under an X server and a PulseAudio server of its
# own: Start plays a sentence (seed 3) into a null sink whose monitor is recorded; the quit chosen
# from the menu during the run waits for the end of the text; the farewell box is answered, the
# program ends with status 0 and para.ini holds the default speed and tone. The recording must
# hold the start signal, the sentence and the end signal at 698 Hz, every edge on its sample.
# Measures the real-time capture.
#
#   trainer_session.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: trainer_session.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# The first draw with TAMBRIL_SEED=3 picks the shortest built-in sentence (entry 6).
seed=3
sentence="THE SELECTIVITY OF A MODERN RECEIVER IS DETERMINED BY SPECIAL FILTERS INTO THE CIRCUITRY"
rate=48000

source "$here/private_pulse.bash"
source "$here/trainer_x.bash"
session_prepare tambril_session
# The trainer, in a directory without para.ini.
session_start $seed
click_start
poll 10 sounding || fail "no sound within 10 s of clicking Start"

# Quit from the menu while the run plays. The command must wait for the end of the text.
choose_from_menu f q
menu_closed=$(captured)
trainer_alive || fail "the trainer ended as soon as quit was chosen, during the run"
answer_farewell 180
grep -q '^tambril: ' "$scratch/trainer.err" && fail "the trainer had no sound device"

# Half a second past the box: the end signal's last tone has been recorded.
poll 5 captured_past $((box_at + rate / 2)) || fail "the recording stalled"
capture_stop

python3 "$here/trainer_session.py" "$capture" --sentence "$sentence" --rate $rate \
  --menu-closed "$menu_closed" --box-at "$box_at" || fail "the recording"
