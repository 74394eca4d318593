# Sourced by the scripts that drive the real trainer: an X server of its own and the trainer in
# it, after private_pulse.bash has made $scratch. Every process started here is ended by pid.
# fail and poll come from trainer_steps.bash.
#
#   session_prepare SINK     the scratch directory, the sink's name and the clean-up at exit;
#                            the trainer is $build/tambril
#   session_start SEED       the sound server recording into $capture, the X server, and the
#                            trainer with its main window on the screen as $window
#   click_start              clicks Start (Button1) in the main window
#   choose_from_menu KEY KEY picks a menu item by its two access keys (Alt+KEY, then KEY)
#   open_from_menu KEY KEY TITLE_RE
#                            picks an item that opens a window of that title beside the main
#                            window; sets $found to it
#   start_koch_session       opens the Koch course and starts at the level its dialog offers
#   xvfb_start               an X server on the first free display from 90; exports DISPLAY
#   trainer_start SEED       the trainer (TAMBRIL_SEED=SEED) in $scratch/cwd, stderr to
#                            $scratch/trainer.err; sets $trainer_pid
#   trainer_cleanup          ends the trainer, the X server and the PulseAudio helpers
#   find_window TITLE_RE     sets $found to the first visible window of that title
#   shown N                  N of our windows are on the screen (main window, menu, box)
#   captured, captured_past N, sounding
#                            samples recorded into $capture so far; at least N; any not silent
#   answer_farewell SECONDS  answers the farewell box; status 0 and the default para.ini

xvfb_pid= trainer_pid=
source "$(dirname "${BASH_SOURCE[0]}")/trainer_steps.bash"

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

session_prepare() {
  sink=$1
  trainer=$build/tambril
  pulse_scratch
  trap trainer_cleanup EXIT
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

# Start is a click: every key typed into the window goes to the practice's key queue, where it
# would pause the run, so a Space could not press the button. Without a window manager the window
# sits at its restored place; Button1 is at 18, 384, 282 x 30 below the menu bar, and a click 15
# pixels into it plus 22 for the menu bar stays inside it for a bar of 7 to 37 pixels.
click_start() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove --sync $((X + 18 + 141)) $((Y + 384 + 15 + 22)) click 1
}

# The second key only once the menu is open: typed into the main window it would be a key.
choose_from_menu() {
  timeout 10 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
  xdotool key "alt+$1"
  poll 5 shown 2 || fail "Alt+$1 opened no menu"
  xdotool key "$2"
  poll 5 shown 1 || fail "the menu stayed open after $2"
}

open_from_menu() {
  timeout 10 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
  xdotool key "alt+$1"
  poll 5 shown 2 || fail "Alt+$1 opened no menu"
  xdotool key "$2"
  found=
  poll 10 find_window "$3" && [[ -n $found ]] || fail "no window $3 after Alt+$1 $2"
}

# Opens the Koch course from the menu and starts a session at the level its dialog offers.
start_koch_session() {
  open_from_menu m h '^Koch法で学習$'
  timeout 10 xdotool windowfocus --sync "$found" || fail "the level dialog took no focus"
  xdotool key Return
}

trainer_start() {
  mkdir -p "$scratch/cwd"
  (cd "$scratch/cwd" && TAMBRIL_SEED=$1 QT_QPA_PLATFORM=xcb exec "$trainer") \
    </dev/null 2>"$scratch/trainer.err" &
  trainer_pid=$!
}

# Waits up to SECONDS for the farewell box, answers it, and checks that the trainer ended with
# status 0 and left para.ini with the default speed and tone; $box_at is the recording's length
# when the box came.
box_title='^ TAMBRIL for Windows JAPANESE Version$'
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
