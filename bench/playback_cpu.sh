#!/bin/bash
# CPU used by the trainer's audio path while it plays: a 60-second text through the real
# output into a private PulseAudio null sink, and 60 seconds of blanks (the output running with
# nothing to sound). The figure is user + system time of the player process over its run.
# Target: at most 0.5 % of one core while playing.
#
#   bench/playback_cpu.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: playback_cpu.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
player=$build/tests/play_text
source "$here/../tests/e2e/private_pulse.bash"

pulse_scratch
pulse_start

# CPU seconds of a process so far, from /proc (user + system).
cpu_seconds() {
  awk -v tck="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); print ($12 + $13) / tck }' "/proc/$1/stat"
}

measure() {
  local label=$1 text=$2 server_before server_after
  server_before=$(cpu_seconds "$pulse_pid")
  TIMEFORMAT='%U %S %R'
  { time "$player" "$text" </dev/null 2>"$scratch/player.err"; } 2>"$scratch/time"
  server_after=$(cpu_seconds "$pulse_pid")
  read -r user sys real <"$scratch/time"
  python3 - "$label" "$user" "$sys" "$real" "$server_before" "$server_after" <<'PY'
import sys
label, user, sys_, real, s0, s1 = sys.argv[1], *map(float, sys.argv[2:])
print(f"{label}: {user + sys_:.3f} CPU s (user {user:.3f}, system {sys_:.3f}) in {real:.1f} s "
      f"= {100 * (user + sys_) / real:.2f} % of one core; sound server {100 * (s1 - s0) / real:.2f} %")
PY
}

# "PARIS " is 50 units of 12/140 s: fourteen of them are a minute at the default speed.
measure "playing 60 s of PARIS" "$(printf 'PARIS %.0s' $(seq 14))"
# A blank is 4 units: 175 of them are a minute of silence.
measure "60 s of blanks" "$(printf ' %.0s' $(seq 175))"
