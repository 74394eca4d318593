#!/bin/bash
# The trainer's windows under a real window manager (openbox): the main window, restored from
# maximized, is 648 pixels wide with the frame the manager draws; the help window, covered by a
# click on the main window, comes back to the front and active when help is chosen again, still
# one window; Esc closes it; quit from the menu ends the program with status 0.
#
#   window_manager.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: window_manager.sh BUILD_DIR}
trainer=$(cd "$build" && pwd)/tambril
main_title='^ TAMBRIL for Windows  JAPANESE version$'
scratch=$(mktemp -d)
# A home of its own: no settings or answers of the machine's user are read or written.
mkdir "$scratch/home"
export HOME=$scratch/home
unset XDG_CONFIG_HOME XDG_DATA_HOME
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap cleanup EXIT

source "$(dirname "$0")/trainer_steps.bash"

# An X server on a display it picks itself, which it writes once it takes clients.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids+=($!)
poll 10 test -s "$scratch/display" || { cat "$scratch/xvfb.log"; fail "no X server"; }
export DISPLAY=:$(head -n 1 "$scratch/display")
unset XAUTHORITY

# It runs the start-up command once it manages windows; a window mapped before is never framed.
openbox --startup "touch $scratch/wm-ready" >"$scratch/openbox.log" 2>&1 &
pids+=($!)
poll 10 test -e "$scratch/wm-ready" || { cat "$scratch/openbox.log"; fail "no window manager"; }

mkdir "$scratch/cwd"
(cd "$scratch/cwd" && QT_QPA_PLATFORM=xcb exec "$trainer") </dev/null 2>"$scratch/trainer.err" &
pids+=($!)
trainer_pid=$!

window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
found_main() { main=$(window_named "$main_title") && [[ -n $main ]]; }
poll 15 found_main || fail "no main window"

maximized() { xprop -id "$main" _NET_WM_STATE | grep -q MAXIMIZED_HORZ; }
# The outer width: the client's and the frame's left and right edges.
outer_width() {
  local client extents
  client=$(xwininfo -id "$1" | awk '/Width:/ {print $2}')
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  set -- $extents
  echo $((client + ${1:-0} + ${2:-0}))
}
restored_to() { ! maximized && (($(outer_width "$main") == $1)); }
poll 10 maximized || fail "the main window was not shown maximized"
# A double click on the title bar (the top 19 pixels of the screen) restores it.
xdotool mousemove --sync 500 8 click --repeat 2 --delay 80 1
poll 10 restored_to 648 || fail "the restored main window is $(outer_width "$main") pixels wide, not 648"

# Active, and the last of the stacking list: above every other window.
last_id() { xprop -root "$1" | awk '{print $NF}'; }
in_front() { (($(last_id _NET_ACTIVE_WINDOW) == $1 && $(last_id _NET_CLIENT_LIST_STACKING) == $1)); }
found_help() { help=$(window_named '^説明$') && [[ -n $help ]]; }
help_windows() { xdotool search --onlyvisible --name '^説明$' 2>/dev/null | wc -l; }
choose_help() {
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  xdotool key alt+v
  sleep 0.3  # the menu opens; an "h" before it would be a practice key
  xdotool key h
}

# On a loaded machine the menu may open after the "h": then the key went to the practice, which
# keeps it harmlessly, and the menu is closed and chosen again.
opened_help=
for _ in 1 2 3; do
  choose_help
  if poll 3 found_help; then opened_help=1; break; fi
  xdotool key Escape
done
[[ -n $opened_help ]] || fail "help opened no window"
poll 10 in_front "$help" || fail "the help window did not come to the front"
# A click on the main window's navy area right of the big display, beside the help window
# (x 29 to 655), covers the help window.
xdotool mousemove --sync 709 395 click 1
poll 10 in_front "$main" || fail "the click did not bring the main window to the front"
choose_help
poll 10 in_front "$help" || fail "help chosen again left its window behind the main window"
(($(help_windows) == 1)) || fail "$(help_windows) help windows"
xdotool key Escape
gone_help() { (($(help_windows) == 0)); }
poll 10 gone_help || fail "Esc did not close the help window"

xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key alt+f
sleep 0.3
xdotool key q
found_box() { box=$(window_named '^ TAMBRIL for Windows JAPANESE Version$') && [[ -n $box ]]; }
poll 10 found_box || fail "no farewell box"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
xdotool key Return
trainer_gone() { ! kill -0 "$trainer_pid" 2>/dev/null; }
poll 10 trainer_gone || fail "the trainer did not end after the farewell box"
status=0
wait "$trainer_pid" || status=$?
((status == 0)) || fail "the trainer ended with status $status"
echo "window manager: all passed"
