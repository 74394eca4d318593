#!/bin/bash
# Without a usable data folder (a plain file where the folder should be) the real trainer says so
# in one box once its window is up, goes on when it is answered, and says it no more: not even
# when an answer is judged in mode 5.
#
#   statistics_unusable.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: statistics_unusable.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

source "$here/private_pulse.bash"
source "$here/trainer_x.bash"
session_prepare tambril_unusable
mkdir -p "$HOME/.local/share"
echo "not a folder" >"$HOME/.local/share/tambril"
session_start 3

found=
poll 10 find_window '^成績$' && [[ -n $found ]] || fail "no box about the unusable data folder"
timeout 10 xdotool windowfocus --sync "$found" || fail "the box took no focus"
xdotool key Return
poll 5 shown 1 || fail "the box stayed"
choose_from_menu m c
poll 10 sounding || fail "no question sounded"
timeout 10 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
xdotool key E
# The judged answer and the next question; a second box would be on the screen by then.
sleep 3
shown 1 || fail "another window came: $(xdotool search --onlyvisible --class '^tambril$' getwindowname %@ 2>/dev/null)"
trainer_alive || fail "the trainer ended"
[[ $(cat "$HOME/.local/share/tambril") == "not a folder" ]] || fail "the file in the folder's place changed"
echo "ok: told once, practice goes on"
