# Sourced by the scripts that drive the trainer in its real window: an X server and a PulseAudio
# server of their own (private_pulse.bash), the trainer started in a directory without para.ini,
# and the steps a user takes. Every process started here is ended by pid when the script exits.
#
#   trainer_start SEED     the X server, the sound server with its recording, the trainer
#   click_start            presses Start
#   quit_from_menu         Alt+F, Q: the quit that waits for the run
#   answer_farewell SECS   waits for the farewell box, answers it, and checks that the trainer
#                          ended with status 0, leaving para.ini with the default speed and tone

main_title='^ TAMBRIL for Windows  JAPANESE version$'
box_title='^ TAMBRIL for Windows JAPANESE Version$'
rate=48000
source "$here/private_pulse.bash"
sink=tambril_session
pulse_scratch
unset XAUTHORITY  # our own X server takes clients without one
capture=$scratch/capture.raw
xvfb_pid= trainer_pid=
cleanup() {
  local pid
  for pid in "$trainer_pid" "$xvfb_pid"; do
    [[ -n $pid ]] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  pulse_cleanup
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "-- the trainer's stderr:"
  cat "$scratch/trainer.err" 2>/dev/null || true
  exit 1
}

# Polls a command until it succeeds, for at most the given seconds, every $poll_every seconds.
poll_every=0.05
poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep "$poll_every"
  done
}

captured() { echo $(($(stat -c %s "$capture") / 2)); }
captured_past() { (($(captured) >= $1)); }
sounding() { [[ $(tr -d '\0' <"$capture" | head -c 1 | wc -c) -gt 0 ]]; }
trainer_alive() { kill -0 "$trainer_pid" 2>/dev/null && [[ $(cut -d' ' -f3 "/proc/$trainer_pid/stat" 2>/dev/null) != Z ]]; }
trainer_gone() { ! trainer_alive; }
# Our windows on the screen: the main window, and a menu or a box while one is open.
shown() { (($(xdotool search --onlyvisible --class '^tambril$' 2>/dev/null | wc -l) == $1)); }
# The first window whose title matches, once it is on the screen; or the trainer has gone.
find_window() {
  ! trainer_alive || found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [[ -n $found ]] || ! trainer_alive
}

trainer_start() {
  local seed=$1 n
  mkdir "$scratch/cwd"
  pulse_start || fail "no PulseAudio server"
  capture_start "$capture" || fail "parec did not start"

  # An X server on the first free display from 90: it writes its number once it takes clients,
  # and ends at once when the number is taken.
  xvfb_up() { [[ -s $scratch/display ]] || ! kill -0 "$xvfb_pid" 2>/dev/null; }
  for n in $(seq 90 129); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    : >"$scratch/display"
    Xvfb ":$n" -nolisten tcp -screen 0 1024x768x24 -displayfd 3 3>"$scratch/display" \
      2>"$scratch/xvfb.log" &
    xvfb_pid=$!
    poll 10 xvfb_up || true
    [[ -s $scratch/display ]] && break
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  done
  [[ -n $xvfb_pid ]] || { cat "$scratch/xvfb.log"; fail "no X server"; }
  export DISPLAY=:$n

  (cd "$scratch/cwd" && TAMBRIL_SEED=$seed QT_QPA_PLATFORM=xcb exec "$trainer") \
    </dev/null 2>"$scratch/trainer.err" &
  trainer_pid=$!
  found=
  poll 15 find_window "$main_title" && [[ -n $found ]] || fail "no main window"
  window=$found
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

# Start is a click: every key typed into the window goes to the practice's key queue, where it
# would pause the run, so a Space could not press the button. Without a window manager the window
# sits at its restored place; Button1 is at 18, 384, 282 x 30 below the menu bar, and a click 15
# pixels into it plus 22 for the menu bar stays inside it for a bar of 7 to 37 pixels.
click_start() {
  xdotool mousemove --sync $((X + 18 + 141)) $((Y + 384 + 15 + 22)) click 1
}

# A Q into the main window would be a key: Q only once the menu is open.
quit_from_menu() {
  timeout 10 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
  xdotool key alt+f
  poll 5 shown 2 || fail "Alt+F opened no menu"
  xdotool key q
  poll 5 shown 1 || fail "the menu stayed open after Q"
}

answer_farewell() {
  local status=0
  poll_every=0.2 poll "$1" find_window "$box_title" && [[ -n $found ]] || fail "no farewell box"
  box_at=$(captured)
  local box=$found
  [[ -e $scratch/cwd/para.ini ]] && fail "para.ini was written before the farewell box was answered"
  timeout 10 xdotool windowfocus --sync "$box" || fail "the farewell box took no focus"
  xdotool key Return
  poll 10 trainer_gone || fail "the trainer did not end after the farewell box"
  wait "$trainer_pid" || status=$?
  trainer_pid=
  ((status == 0)) || fail "the trainer ended with status $status"
  if ! cmp -s "$scratch/cwd/para.ini" <(printf ' 140 \r\n 33 \r\n'); then
    od -c "$scratch/cwd/para.ini" || true
    fail "para.ini does not hold \" 140 \\r\\n 33 \\r\\n\""
  fi
}
