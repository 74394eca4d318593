#!/bin/bash
# Drop-outs in the real output stream while the window is busy: a 60-second text played through
# the Qt output into a private PulseAudio null sink while the GUI thread is blocked for 200 ms
# every second, the sink's monitor recorded and measured at half amplitude.
#   drop-outs: breaks of the stream against the notes as the output scheduled them (target none);
#   late joins: characters queued after the previous one had run out (the GUI thread was blocked
#   for longer than the lookahead), each lengthening one character gap.
#
#   bench/dropout.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: dropout.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
player=$build/tests/play_text
measure=$here/../tests/e2e/measure_capture.py
source "$here/../tests/e2e/private_pulse.bash"

pulse_scratch
pulse_start

text=$(printf 'PARIS %.0s' $(seq 14))
code=$(printf '.--. .- .-. .. ... / %.0s' $(seq 14))
code=${code% / }

capture_start "$scratch/capture.raw"
"$player" --block-gui --schedule "$scratch/schedule" "$text" </dev/null
capture_stop

python3 "$measure" "$scratch/capture.raw" --schedule "$scratch/schedule" --code "$code"
