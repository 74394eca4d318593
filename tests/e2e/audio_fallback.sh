#!/bin/bash
# The null output: without a sound server, and when the server dies during playback, a text
# still plays to its end in its own time (the wall clock takes over the played position),
# and the program says so once on stderr.
#
#   audio_fallback.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: audio_fallback.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
player=$build/tests/play_text
source "$here/private_pulse.bash"

# "PARIS" at tempo 140: 46 units of 12/140 s. The player's last wait ends 300 ms after the notes.
text=PARIS
nominal=$(python3 -c 'print(46 * 12 / 140 + 0.3)')

failed=0
# Runs the player, then checks its time against the nominal one and its notice on stderr.
check_run() {
  local expected_notice=$1 start end
  start=$(date +%s.%N)
  if ! timeout 30 "$player" "$text" </dev/null 2>"$scratch/player.err"; then
    echo "FAIL: the player did not end normally"; failed=1
  fi
  end=$(date +%s.%N)
  # Not faster than the notes (the clock must take over where the position is), never stalled.
  # A lost device had rendered up to its 100 ms buffer ahead of what was heard; a second covers
  # start-up on a loaded machine.
  python3 - "$start" "$end" "$nominal" <<'EOF' || failed=1
import sys
start, end, nominal = map(float, sys.argv[1:])
took = end - start
print(f"took {took:.2f} s for {nominal:.2f} s of notes")
sys.exit(0 if nominal - 0.15 <= took <= nominal + 1.0 else "FAIL: playback time")
EOF
  local notices
  notices=$(grep -c '^tambril: ' "$scratch/player.err" || true)
  if [[ $notices != 1 ]] || ! grep -q "^tambril: $expected_notice" "$scratch/player.err"; then
    echo "FAIL: expected one notice '$expected_notice', stderr was:"; cat "$scratch/player.err"
    failed=1
  fi
}

pulse_scratch

echo "== no sound server"
check_run "no sound server"

echo "== the server dies during playback"
pulse_start
( sleep 1.5; kill "$pulse_pid" ) &
killer=$!
check_run "the sound server went away"
wait "$killer"
pulse_stop

exit $failed
