#!/bin/bash
# Callsign training in the real window, end to end: "コールサイン練習(&G)" is chosen from the
# menu, a session of two calls is asked for in its dialog, each call is decoded from the recorded
# sound and typed back with xdotool; the second call sounds faster by the step (its dot measured
# on the recording), the result box comes, and the store holds every character of both calls with
# the speed it was sent at, and the session's score in the table of best scores.
# With TAMBRIL_SCREENSHOT=FILE.xwd the screen with the verdict of the first call is saved (xwd).
#
#   callsign_training.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: callsign_training.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
rate=48000

source "$here/private_pulse.bash"
source "$here/trainer_x.bash"
session_prepare tambril_callsign
session_start 9

# The menu closes and a dialog opens at once: not choose_from_menu, which waits for one window.
choose_opening_dialog() {
  timeout 10 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
  xdotool key "alt+$1"
  poll 5 shown 2 || fail "Alt+$1 opened no menu"
  xdotool key "$2"
}
choose_opening_dialog m g
found=
poll 10 find_window '^コールサイン練習$' && [[ -n $found ]] || fail "no dialog of the practice's choices"
dialog=$found
timeout 10 xdotool windowfocus --sync "$dialog" || fail "the dialog took no focus"
# Fixed speed, step, length kind, length: the fourth field gets 2 calls; Return starts.
xdotool key Tab Tab Tab ctrl+a
xdotool type 2
xdotool key Return
poll 5 shown 1 || fail "the dialog stayed open"

heard=
hear_call() {  # from sample $1; sets $heard to "CALL DOT_SAMPLES END_SAMPLE"
  heard=$(python3 "$here/callsign_capture.py" "$capture" --from "$1" --rate $rate) || return 1
}
answer_call() {
  timeout 10 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
  xdotool type --delay 20 "$(tr A-Z a-z <<<"$1")"
  xdotool key Return
}

poll 20 hear_call 0 || fail "no whole call heard within 20 s"
read -r first first_dot first_end <<<"$heard"
answer_call "$first"
typed_at=$(captured)
if [[ -n ${TAMBRIL_SCREENSHOT:-} ]]; then
  sleep 0.3
  xwd -root -silent -out "$TAMBRIL_SCREENSHOT" || fail "no screenshot"
fi
poll 20 hear_call "$typed_at" || fail "no second call within 20 s of the first answer"
read -r second second_dot second_end <<<"$heard"
answer_call "$second"

# 14 WPM at the default speed, then 16: one unit is 1.2 / WPM seconds.
python3 - "$first_dot" "$second_dot" $rate <<'PY' || fail "the speeds of the two calls"
import sys
first, second, rate = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3])
for dot, wpm in ((first, 14), (second, 16)):
    want = rate * 1.2 / wpm
    print(f"dot {dot} samples, {wpm} WPM wants {want:.1f}")
    if abs(dot - want) > 2:
        sys.exit(1)
PY

found=
poll 10 find_window '^コールサイン練習$' && [[ -n $found ]] || fail "no result box after the second call"
result=$found
timeout 10 xdotool windowfocus --sync "$result" || fail "the result took no focus"
xdotool key Return
poll 5 shown 1 || fail "Return did not close the result"

database=$HOME/.local/share/tambril/progress.sqlite
query() { sqlite3 "$database" "$1"; }
kept=$(query "SELECT group_concat(CAST(sent AS TEXT), '') FROM (SELECT sent FROM answers WHERE source = 4 ORDER BY id)")
[[ $kept == "$first$second" ]] || fail "the store holds \"$kept\", not \"$first$second\""
[[ $(query "SELECT COUNT(*) FROM answers WHERE source = 4 AND verdict <> 0") == 0 ]] || fail "a character kept wrong"
speeds=$(query "SELECT group_concat(speed, ' ') FROM (SELECT DISTINCT speed FROM answers WHERE source = 4 ORDER BY id)")
[[ $speeds == "140 160" ]] || fail "kept at the speeds \"$speeds\", not 140 then 160"
points=$((${#first} * 14 + ${#second} * 16))
scores=$(query "SELECT value FROM kept WHERE key = 'callsign.scores.1'")
[[ ${scores%% *} == "$points" ]] || fail "the table of best scores holds \"$scores\", not $points points"

choose_opening_dialog f q
answer_farewell 10
echo "ok: heard and copied $first at 14 WPM and $second at 16 WPM, $points points kept"
