# Sourced by the scripts that drive the real trainer: an X server of its own and the trainer in
# it, after private_pulse.bash has made $scratch. Every process started here is ended by pid.
#
#   session_start SEED       the sound server recording into $capture, the X server, and the
#                            trainer with its main window on the screen as $window
#   xvfb_start               an X server on the first free display from 90; exports DISPLAY
#   trainer_start SEED       the trainer (TAMBRIL_SEED=SEED) in $scratch/cwd, stderr to
#                            $scratch/trainer.err; sets $trainer_pid
#   trainer_cleanup          ends the trainer, the X server and the PulseAudio helpers
#   poll SECONDS CMD...      runs CMD every $poll_every seconds until it succeeds or time is up
#   find_window TITLE_RE     sets $found to the first visible window of that title
#   shown N                  N of our windows are on the screen (main window, menu, box)
#   captured, captured_past N, sounding
#                            samples recorded into $capture so far; at least N; any not silent

xvfb_pid= trainer_pid=
poll_every=0.05
main_title='^ TAMBRIL for Windows  JAPANESE version$'

trainer_cleanup() {
  local pid
  for pid in "$trainer_pid" "$xvfb_pid"; do
    [[ -n $pid ]] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  pulse_cleanup
}

fail() {
  echo "FAIL: $*"
  echo "-- the trainer's stderr:"
  cat "$scratch/trainer.err" 2>/dev/null || true
  exit 1
}

poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep "$poll_every"
  done
}

trainer_alive() { kill -0 "$trainer_pid" 2>/dev/null && [[ $(cut -d' ' -f3 "/proc/$trainer_pid/stat" 2>/dev/null) != Z ]]; }
trainer_gone() { ! trainer_alive; }
shown() { (($(xdotool search --onlyvisible --class '^tambril$' 2>/dev/null | wc -l) == $1)); }
# Succeeds once the window is on the screen, or the trainer has gone ($found stays empty).
find_window() {
  ! trainer_alive || found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [[ -n $found ]] || ! trainer_alive
}

captured() { echo $(($(stat -c %s "$capture") / 2)); }
captured_past() { (($(captured) >= $1)); }
sounding() { [[ $(tr -d '\0' <"$capture" | head -c 1 | wc -c) -gt 0 ]]; }

# The X server writes its number once it takes clients, and ends at once when the number is taken.
xvfb_up() { [[ -s $scratch/display ]] || ! kill -0 "$xvfb_pid" 2>/dev/null; }
xvfb_start() {
  unset XAUTHORITY  # our own X server takes clients without one
  local n
  for n in $(seq 90 129); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    : >"$scratch/display"
    Xvfb ":$n" -nolisten tcp -screen 0 1024x768x24 -displayfd 3 3>"$scratch/display" \
      2>"$scratch/xvfb.log" &
    xvfb_pid=$!
    poll 10 xvfb_up || true
    if [[ -s $scratch/display ]]; then
      export DISPLAY=:$n
      return 0
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  done
  cat "$scratch/xvfb.log"
  return 1
}

session_start() {
  capture=$scratch/capture.raw
  pulse_start || fail "no PulseAudio server"
  capture_start "$capture" || fail "parec did not start"
  xvfb_start || fail "no X server"
  trainer_start "$1"
  found=
  poll 15 find_window "$main_title" && [[ -n $found ]] || fail "no main window"
  window=$found
}

trainer_start() {
  mkdir -p "$scratch/cwd"
  (cd "$scratch/cwd" && TAMBRIL_SEED=$1 QT_QPA_PLATFORM=xcb exec "$trainer") \
    </dev/null 2>"$scratch/trainer.err" &
  trainer_pid=$!
}
