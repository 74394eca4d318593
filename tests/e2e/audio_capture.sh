#!/bin/bash
# The real audio output, end to end: texts played through the Qt sink into a private PulseAudio
# null sink, its monitor recorded, and every tone and gap measured at half amplitude against the
# code the text should sound as. A drop-out or a late join shifts the edges after it and fails.
# One text plays while the GUI thread is blocked again and again: the sink runs on its own thread.
# The last one plays into a sink that takes only stereo float samples.
# Measures the real-time capture.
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
# tempo | busy: block the GUI thread 200 ms every second | sink format | text | its code
while IFS='|' read -r tempo busy format text code; do
  echo "== tempo $tempo${busy:+, GUI thread blocked}${format:+, sink in $format}: $text"
  format=${format:-format=s16le channels=1}
  if [[ $format != "$sink_format" ]]; then
    pulse_stop
    sink_format=$format
    pulse_start
  fi
  capture_start "$scratch/capture.raw"
  status=0
  timeout 60 "$player" --tempo "$tempo" ${busy:+--block-gui} --schedule "$scratch/schedule" \
    "$text" </dev/null 2>"$scratch/player.err" || status=$?
  capture_stop
  if [[ $status != 0 ]]; then
    echo "FAIL: the player ended with status $status"; cat "$scratch/player.err"; failed=1; continue
  fi
  # The device was there: the output must not have fallen back to the clock.
  if grep '^tambril: ' "$scratch/player.err"; then failed=1; continue; fi
  if [[ -z $busy ]]; then
    python3 "$here/measure_capture.py" "$scratch/capture.raw" --tempo "$tempo" --code "$code" \
      || failed=1
  else
    # A blocked GUI thread may queue a character late, which only lengthens a gap: measure
    # against the notes as scheduled, where any break is a drop-out of the stream.
    python3 "$here/measure_capture.py" "$scratch/capture.raw" --schedule "$scratch/schedule" \
      --code "$code" || failed=1
  fi
done <<'EOF'
140|||CQ DE JA1|-.-. --.- / -.. . / .--- .- .----
254|||PARIS 5NN|.--. .- .-. .. ... / ..... -. -.
32|||TE|- .
140|busy||5NN TU|..... -. -. / - ..-
140||format=float32le channels=2|PARIS|.--. .- .-. .. ...
EOF
exit $failed
