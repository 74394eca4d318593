#!/bin/bash
# The Koch course in the real window: a learner without progress chooses "Koch法で学習", starts
# at the level the dialog offers, and the first session is heard opening with each of its two
# characters alone, five times each, before the groups; decoded from the sink's recording.
#
#   koch_introduction.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: koch_introduction.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

source "$here/private_pulse.bash"
source "$here/trainer_x.bash"
session_prepare tambril_koch_introduction

session_start 1
open_from_menu m h '^Koch法で学習$'
timeout 10 xdotool windowfocus --sync "$found" || fail "the level dialog took no focus"
xdotool key Return
poll 10 sounding || fail "no sound within 10 s of starting the session"
# K alone five times and M five times take 13 s at the default speed; the first group follows.
poll 25 captured_past $((48000 * 20)) || fail "the recording stopped"
capture_stop
python3 "$here/koch_introduction.py" "$capture" || fail "the session's start as heard"
trainer_alive || fail "the trainer ended"
echo "ok: the Koch session opens with its new characters alone"
