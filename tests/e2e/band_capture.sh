#!/bin/bash
# The band in the real audio output: two runs played with noise on through a private PulseAudio
# null sink, its monitor recorded. The noise sounds over each run at its ratio, and between the
# runs the output is silent.
#
#   band_capture.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: band_capture.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/private_pulse.bash"

pulse_scratch
pulse_start
capture_start "$scratch/capture.raw"
timeout 60 "$build/tests/play_text" --snr 20 --runs 2 --between 1500 "EE TT" </dev/null 2>"$scratch/player.err"
capture_stop
if grep '^tambril: ' "$scratch/player.err"; then exit 1; fi
python3 "$here/band_capture.py" "$scratch/capture.raw" --runs 2 --snr 20
echo "band capture: ok"
