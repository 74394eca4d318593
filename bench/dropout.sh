#!/bin/bash
# Drop-outs and late joins in the real output stream with every core busy: a 60-second text
# played through the trainer's output into a private PulseAudio null sink while stress-ng loads
# every core, the sink's monitor recorded and measured at half amplitude against the code.
#   drop-outs: breaks of the stream against the notes as the output scheduled them;
#   late joins: characters queued after the previous one had run out, each lengthening a gap.
# Fails on either (target none of both).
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

stress-ng --cpu "$(nproc)" --timeout 75s --quiet &
stress_pid=$!
sleep 1
capture_start "$scratch/capture.raw"
"$player" --schedule "$scratch/schedule" "$text" </dev/null
capture_stop
kill "$stress_pid" 2>/dev/null || true
wait "$stress_pid" 2>/dev/null || true

failed=0
python3 "$measure" "$scratch/capture.raw" --schedule "$scratch/schedule" --code "$code" \
  >"$scratch/report" || failed=1
cat "$scratch/report"
grep -q '^late joins in the schedule: 0$' "$scratch/report" || { echo "FAIL: late joins"; failed=1; }
# Against the code itself a late join is a break too: every gap must be the code's.
python3 "$measure" "$scratch/capture.raw" --code "$code" | tail -2 || failed=1
exit $failed
