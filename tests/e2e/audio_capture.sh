#!/bin/bash
# The real audio output, end to end: texts played through the Qt sink into a private PulseAudio
# null sink, its monitor recorded, and every tone and gap measured at half amplitude against the
# code the text should sound as. A drop-out or a late join shifts the edges after it and fails.
#
#   audio_capture.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: audio_capture.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
player=$build/tests/play_text
source "$here/private_pulse.bash"

pulse_scratch
pulse_start

failed=0
# tempo | text | the code it sounds as
while IFS='|' read -r tempo text code; do
  echo "== tempo $tempo: $text"
  capture_start "$scratch/capture.raw"
  timeout 60 "$player" --tempo "$tempo" "$text" </dev/null 2>"$scratch/player.err"
  capture_stop
  # The device was there: the output must not have fallen back to the clock.
  if grep tambril "$scratch/player.err"; then failed=1; continue; fi
  python3 "$here/measure_capture.py" "$scratch/capture.raw" --tempo "$tempo" --code "$code" \
    || failed=1
done <<'EOF'
140|CQ DE JA1|-.-. --.- / -.. . / .--- .- .----
254|PARIS 5NN|.--. .- .-. .. ... / ..... -. -.
32|TE|- .
EOF
exit $failed
