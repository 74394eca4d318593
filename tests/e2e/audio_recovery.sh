#!/bin/bash
# The sound comes back and comes back whole:
#   - the server is killed during a run and started again: the next run is heard, exactly timed,
#     also when it follows right behind the run during which the new stream came up;
#   - the sink is suspended for ten seconds during a run: the run waits, the character that was
#     cut sounds again whole after the suspension, and every other element is exactly timed.
# Measures the real-time capture.
#
#   audio_recovery.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: audio_recovery.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
player=$build/tests/play_text
source "$here/private_pulse.bash"

pulse_scratch
failed=0
player_pid=
# The player's stderr must hold these lines, in this order.
expect_notices() {
  local got
  got=$(grep '^tambril: ' "$scratch/player.err" || true)
  if [[ $got != "$1" ]]; then
    printf 'FAIL: expected the notices\n%s\nstderr was:\n' "$1"; cat "$scratch/player.err"; failed=1
  fi
}

# Plays with the player's ARGS while the server is killed 1.5 s in and started again a second
# later; the new server's sink is recorded, the notices of the loss and the return checked, and
# the recording measured with CODE (and TEMPO).
across_restart() {
  local tempo=$1 code=$2
  shift 2
  pulse_start
  "$player" --tempo "$tempo" "$@" </dev/null 2>"$scratch/player.err" &
  player_pid=$!
  sleep 1.5
  pulse_stop
  sleep 1
  pulse_start
  capture_start "$scratch/capture.raw"
  wait "$player_pid" || { echo "FAIL: the player ended with status $?"; failed=1; }
  capture_stop
  pulse_stop
  expect_notices "tambril: the sound server went away; playing silently in real time
tambril: the sound is back"
  python3 "$here/measure_capture.py" "$scratch/capture.raw" --tempo "$tempo" --code "$code" || failed=1
}

echo "== the server killed during the first run and started again before the second"
across_restart 140 '.--. .- .-. .. ...' --runs 2 --between 4000 PARIS

echo "== the server killed during a run and up again long before its end: the run right behind it is heard"
# At tempo 120 a unit is 4800 samples: the second run, joined to the first, starts on a whole sample.
across_restart 120 '.--. .- .-. .. ... / .--. .- .-. .. ...' --runs 2 --between 0 "PARIS PARIS"

echo "== the sink suspended for ten seconds during a run"
pulse_start
capture_start "$scratch/capture.raw"
start=$(date +%s)
"$player" "PARIS PARIS" </dev/null 2>"$scratch/player.err" &
player_pid=$!
sleep 1.6
pactl suspend-sink "$sink" 1
sleep 10
pactl suspend-sink "$sink" 0
wait "$player_pid" || { echo "FAIL: the player ended with status $?"; failed=1; }
took=$(($(date +%s) - start))
capture_stop
pulse_stop
expect_notices "tambril: the sound output is suspended; the run waits
tambril: the sound output plays again"
# 8.5 s of notes and ten seconds of waiting; the run is not on the clock meanwhile.
((took >= 18)) || { echo "FAIL: the run took $took s: it did not wait"; failed=1; }
python3 "$here/measure_capture.py" "$scratch/capture.raw" --cut \
  --code '.--. .- .-. .. ... / .--. .- .-. .. ...' || failed=1

exit $failed
