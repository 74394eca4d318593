#!/bin/bash
# The copy check, end to end: with "受信後に照合" and Esc ending a run on in the settings file, a
# run of "2:ﾗﾝﾀﾞﾑ語 受信" started from the real window under an X server and ended with Esc after
# half a minute of sound opens the copy dialog; a copy of the first two groups is typed with
# xdotool with one character wrong and one missed, the aligned result is shown, and the database
# in the data folder holds the characters sent from the first in order and the copy as typed.
# With TAMBRIL_SCREENSHOT=FILE.png the result is also saved as a picture (ImageMagick's import).
#
#   copy_check.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: copy_check.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
seed=3
rate=48000

source "$here/private_pulse.bash"
source "$here/trainer_x.bash"
session_prepare tambril_copy_check
mkdir -p "$HOME/.config/tambril"
printf '[General]\ncopyCheck=true\nescapeStopsRun=true\n' >"$HOME/.config/tambril/tambril.conf"

# The text the seeded trainer plays, and the copy of its first two groups: the second character
# wrong, the eighth missed.
sent=$("$build/tests/practice_text" $seed 2)
[[ ${sent:5:1} == " " && ${sent:11:1} == " " ]] || fail "not groups of five: $sent"
wrong=E
[[ ${sent:1:1} == E ]] && wrong=T
copy="${sent:0:1}$wrong${sent:2:6}${sent:9:2}"
sent_characters=$(tr -d ' \n' <<<"$sent")

session_start $seed
choose_from_menu m r
click_start
poll 10 sounding || fail "no sound within 10 s of clicking Start"
# Half a minute of sound on the sink's own clock holds the start signal and more than two groups.
first_sound=$(captured)
poll 60 captured_past $((first_sound + 30 * rate)) || fail "the recording stalled"
timeout 10 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
xdotool key Escape
found=
poll 10 find_window '^受信後に照合$' && [[ -n $found ]] || fail "no copy dialog after Esc"
dialog=$found
timeout 10 xdotool windowfocus --sync "$dialog" || fail "the copy dialog took no focus"
xdotool type --delay 15 "$copy"
xdotool key ctrl+Return
found=
poll 10 find_window '^照合結果$' && [[ -n $found ]] || fail "no result after the copy"
result=$found
if [[ -n ${TAMBRIL_SCREENSHOT:-} ]]; then
  sleep 0.5  # the first paint
  import -window "$result" "$TAMBRIL_SCREENSHOT" || fail "no screenshot"
fi
timeout 10 xdotool windowfocus --sync "$result" || fail "the result took no focus"
xdotool key Return
poll 5 shown 1 || fail "Return did not close the result"

database=$HOME/.local/share/tambril/progress.sqlite
query() { sqlite3 "$database" "$1"; }
# Every character typed is kept, in order, and the eight typed right are found right.
typed=$(query "SELECT group_concat(CAST(answered AS TEXT), '') FROM (SELECT answered FROM answers ORDER BY id)")
[[ $typed == "${copy// /}" ]] || fail "the characters typed are not kept in order: $typed"
right=$(query "SELECT COUNT(*) FROM answers WHERE verdict = 0")
((right >= 8)) || fail "$right characters right, not 8"
[[ $(query "SELECT DISTINCT code || ' ' || speed FROM answers") == "1 140" ]] || fail "code or speed"
kept=$(query "SELECT group_concat(CAST(sent AS TEXT), '') FROM (SELECT sent FROM answers ORDER BY id)")
((${#kept} >= 10)) && [[ $sent_characters == "$kept"* ]] ||
  fail "the characters kept are not the text sent from its first, in order: $kept"
trainer_alive || fail "the trainer ended"
echo "ok: ${#kept} characters kept from the first, the copy as typed, $right right"
