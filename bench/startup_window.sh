#!/bin/bash
# Start-up to the window shown, in the real window under an X server of its own, with a sound
# server that answers, with none, and with one that is stopped (it takes the connection and
# never answers). Five starts each; the time from starting the trainer until its main window is
# mapped, polled every 10 ms. Target: under 0.5 s in every case.
#
#   bench/startup_window.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: startup_window.sh BUILD_DIR}" && pwd)
e2e=$(cd "$(dirname "$0")/../tests/e2e" && pwd)
starts=5

source "$e2e/private_pulse.bash"
source "$e2e/trainer_x.bash"
session_prepare tambril_startup
xvfb_start || fail "no X server"

# Milliseconds from the trainer's start to its window on the screen.
time_to_window() {
  local began
  began=$(date +%s%N)
  trainer_start 1
  found=
  poll_every=0.01 poll 15 find_window "$main_title" && [[ -n $found ]] || fail "no main window"
  echo $((($(date +%s%N) - began) / 1000000))
  kill "$trainer_pid"
  wait "$trainer_pid" 2>/dev/null || true
  trainer_pid=
}

measure() {
  local label=$1 figures=()
  for _ in $(seq $starts); do figures+=("$(time_to_window)"); done
  echo "$label: ${figures[*]} ms"
}

pulse_start
measure "a server that answers"
kill -STOP "$pulse_pid"
measure "a stopped server"
kill -CONT "$pulse_pid"
pulse_stop
measure "no server"
