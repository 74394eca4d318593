#!/bin/bash
# The null output: whatever becomes of the sound server or the stream (no server, a server that
# takes the connection but never answers, the server dying, the stream killed, the sink removed,
# the server wedged during playback), a text still plays to its end in its own time (the wall
# clock takes over the played position), and the program says so once on stderr.
#
#   audio_fallback.sh BUILD_DIR
# Measures the real-time capture.
set -euo pipefail
build=${1:?usage: audio_fallback.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
player=$build/tests/play_text
source "$here/private_pulse.bash"

# "PARIS" at tempo 140: 46 units of 12/140 s. The player's last wait ends 300 ms after the notes.
text=PARIS
nominal=$(python3 -c "print(46 * 12 / 140 + 0.3)")

failed=0
# Runs the player while `fault` (a command, run in the background at the start) acts, then checks
# its time against the nominal one plus `late` seconds, and its notice on stderr ("" for none).
check_run() {
  local expected_notice=$1 late=$2 fault=${3:-} start end fault_pid=
  start=$(date +%s.%N)
  [[ -n $fault ]] && { eval "$fault" & fault_pid=$!; }
  if ! timeout 30 "$player" "$text" </dev/null 2>"$scratch/player.err"; then
    echo "FAIL: the player did not end normally"; failed=1
  fi
  end=$(date +%s.%N)
  [[ -n $fault_pid ]] && wait "$fault_pid"
  # Not faster than the notes (the clock must take over where the position is), never stalled.
  # A lost stream had rendered up to its 200 ms buffer ahead of what was heard; a second covers
  # start-up on a loaded machine.
  python3 - "$start" "$end" "$nominal" "$late" <<'PY' || failed=1
import sys
start, end, nominal, late = map(float, sys.argv[1:])
took = end - start
print(f"took {took:.2f} s for {nominal:.2f} s of notes")
sys.exit(0 if nominal - 0.15 <= took <= nominal + late + 1.0 else "FAIL: playback time")
PY
  # A server that is still there may take the new stream before the player ends: that the sound
  # is back is then said too, and is no second notice of the fault.
  local notices
  notices=$(grep '^tambril: ' "$scratch/player.err" | grep -vc '^tambril: the sound is back' || true)
  if [[ -z $expected_notice && $notices != 0 ]] ||
     [[ -n $expected_notice && ($notices != 1 || -z $(grep "^tambril: $expected_notice" "$scratch/player.err")) ]]; then
    echo "FAIL: expected ${expected_notice:-no notice}, stderr was:"; cat "$scratch/player.err"
    failed=1
  fi
}

# The stream's index on the server, once the player has one.
sink_input() {
  local tries
  for tries in $(seq 100); do
    pactl list short sink-inputs | awk '{ print $1; exit }' | grep . && return 0
    sleep 0.05
  done
  return 1
}

pulse_scratch

echo "== no sound server"
check_run "no sound server" 0

echo "== a server that takes the connection and never answers: given up within half a second"
pulse_start
kill -STOP "$pulse_pid"
check_run "the sound server did not answer" 0
kill -CONT "$pulse_pid"

echo "== the stream killed by the server during playback"
check_run "the sound server ended the stream" 0 'sleep 1.5; pacmd kill-sink-input "$(sink_input)"'

echo "== the sink removed during playback: the stream moves on to another sink or is ended"
check_run "" 0 'sleep 1.5; pactl unload-module module-null-sink'
grep -q . "$scratch/player.err" && cat "$scratch/player.err"
pulse_stop

echo "== the server wedged during playback: taken as lost after a second without a request"
pulse_start
# Once the stream is there: a slow start (under a sanitizer) must not wedge the server before it.
check_run "the sound server stopped answering" 1 'sink_input >/dev/null; sleep 0.5; kill -STOP "$pulse_pid"'
kill -CONT "$pulse_pid"
pulse_stop

echo "== the server dies during playback"
pulse_start
check_run "the sound server went away" 0 'sink_input >/dev/null; sleep 0.5; kill "$pulse_pid"'
pulse_stop

exit $failed
