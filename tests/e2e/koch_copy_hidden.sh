#!/bin/bash
# A Koch session in the real window, copied by ear: the session is decoded from the recorded
# sound; while the copy box is open the big display is read from the screen and holds nothing
# (the same reading finds the text once the result is shown); the decoded copy is typed, and the
# store holds the session's hundred characters and the level raised to three. At a character
# speed of 250 (para.ini) the session takes about a minute.
#
#   koch_copy_hidden.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: koch_copy_hidden.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
tempo=250

source "$here/private_pulse.bash"
source "$here/trainer_x.bash"
session_prepare tambril_koch_copy
mkdir -p "$scratch/cwd"
printf ' %d \r\n 33 \r\n' $tempo >"$scratch/cwd/para.ini"

# How much the big display (Text10, 594 x 204 at 18, 150 under the menu bar) varies on the
# screen: 0 for a plain ground, well above it with text drawn on it. Read a few pixels inside
# its edges, so a menu bar a little higher or lower changes nothing.
display_spread() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xwd -root -silent -out "$scratch/screen.xwd" || fail "no screen dump"
  python3 "$here/screen_spread.py" "$scratch/screen.xwd" $((X + 25)) $((Y + 22 + 160)) 580 150
}

session_start 5
start_koch_session
poll 10 sounding || fail "no sound within 10 s of choosing the Koch course"
found=
poll 150 find_window '^受信後に照合$' && [[ -n $found ]] || fail "no copy box after the session"
dialog=$found
# The box off the display, so the reading sees the display itself.
xdotool windowmove --sync "$dialog" 0 480 || fail "the copy box did not move"
sleep 0.3  # the exposed display repaints
hidden=$(display_spread)
awk -v s="$hidden" 'BEGIN { exit !(s < 0.005) }' || fail "the display shows something while the copy is asked for (spread $hidden)"

heard=$(python3 "$here/decode_capture.py" "$capture" --tempo $tempo) || fail "nothing decoded"
# The first session opens with K and M alone, five times each; the groups follow.
[[ $(tr -s ' \n' ' ' <<<"$heard" | cut -d' ' -f1-10) == "K K K K K M M M M M" ]] || fail "no introduction heard: $heard"
copy=$(tr -s ' \n' ' ' <<<"$heard" | cut -d' ' -f11- | sed 's/ *$//')
groups=$(wc -w <<<"$copy")
characters=$(tr -d ' \n' <<<"$copy" | wc -c)
[[ $groups == 20 && $characters == 100 && $copy =~ ^[KM\ ]+$ ]] || fail "decoded not 20 groups of K and M: $copy"
timeout 10 xdotool windowfocus --sync "$dialog" || fail "the copy box took no focus"
xdotool type --delay 5 "$copy"
xdotool key ctrl+Return
found=
poll 10 find_window '^照合結果$' && [[ -n $found ]] || fail "no result after the copy"
result=$found
xdotool windowmove --sync "$result" 0 480 || true
sleep 0.3
shown=$(display_spread)
awk -v s="$shown" 'BEGIN { exit !(s > 0.05) }' || fail "the text is not on the display with the result (spread $shown)"
timeout 10 xdotool windowfocus --sync "$result" || fail "the result took no focus"
xdotool key Return
found=
poll 10 find_window '^Koch法で学習$' && [[ -n $found ]] || fail "no verdict after the result"
timeout 10 xdotool windowfocus --sync "$found" || fail "the verdict took no focus"
xdotool key Escape  # no further session
poll 5 shown 1 || fail "the verdict stayed open"

database=$HOME/.local/share/tambril/progress.sqlite
query() { sqlite3 "$database" "$1"; }
[[ $(query "SELECT COUNT(*) FROM answers WHERE source = 3 AND verdict = 0") == 100 ]] ||
  fail "$(query "SELECT COUNT(*) FROM answers WHERE source = 3 AND verdict = 0") right answers kept, not 100"
[[ $(query "SELECT value FROM kept WHERE key = 'koch_level_1'") == 3 ]] || fail "the level was not raised to 3"
trainer_alive || fail "the trainer ended"
echo "ok: display spread $hidden while the copy was asked for, $shown with the result; level 3"
