#!/bin/bash
# A run of "2:ﾗﾝﾀﾞﾑ語 受信" ended by Esc in the real window, with "受信後に照合", "Escで止める"
# and "再生中は文字を隠す" on: the sound is decoded, the characters that sounded whole are typed
# as the copy, and the store holds those characters, all right, and none of the rest of the text.
#
#   copy_after_escape.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: copy_after_escape.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
seed=4

source "$here/private_pulse.bash"
source "$here/trainer_x.bash"
session_prepare tambril_copy_escape
mkdir -p "$HOME/.config/tambril"
printf '[General]\ncopyCheck=true\nescapeStopsRun=true\nhideTextWhilePlaying=true\n' >"$HOME/.config/tambril/tambril.conf"
sent=$("$build/tests/practice_text" $seed 2)

session_start $seed
choose_from_menu m r
click_start
poll 10 sounding || fail "no sound within 10 s of clicking Start"
# The start signal takes about 5 s; then some characters of the text.
sleep 12
timeout 10 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
xdotool key Escape
found=
poll 10 find_window '^受信後に照合$' && [[ -n $found ]] || fail "Esc did not end the run in the copy box"
dialog=$found

# HR HR = and the end signal + around what sounded of the text; a character cut short sounds as
# another one (or none) and is no copy of the text.
heard=$(python3 "$here/decode_capture.py" "$capture") || fail "nothing decoded"
[[ $heard == HR*"= "*+ ]] || fail "not framed by the signals: $heard"
heard=${heard#*= }
heard=${heard%+}
heard=${heard% }
copy=
for ((i = 0; i < ${#heard}; i++)); do
  [[ ${heard:i:1} == "${sent:i:1}" ]] || break
  copy+=${heard:i:1}
done
copy=${copy% }
characters=$(tr -d ' ' <<<"$copy" | tr -d '\n' | wc -c)
total=$(tr -d ' ' <<<"$sent" | tr -d '\n' | wc -c)
((characters >= 5 && characters < total / 2)) || fail "$characters characters sounded of $total: $heard"

timeout 10 xdotool windowfocus --sync "$dialog" || fail "the copy box took no focus"
xdotool type --delay 15 "$copy"
xdotool key ctrl+Return
found=
poll 10 find_window '^照合結果$' && [[ -n $found ]] || fail "no result after the copy"
timeout 10 xdotool windowfocus --sync "$found" || fail "the result took no focus"
xdotool key Return
poll 5 shown 1 || fail "Return did not close the result"

database=$HOME/.local/share/tambril/progress.sqlite
query() { sqlite3 "$database" "$1"; }
[[ $(query "SELECT COUNT(*) FROM answers") == "$characters" ]] ||
  fail "$(query "SELECT COUNT(*) FROM answers") answers kept, not the $characters that sounded"
[[ $(query "SELECT COUNT(*) FROM answers WHERE verdict != 0") == 0 ]] || fail "a character judged not right: $(query "SELECT CAST(sent AS TEXT) || '/' || CAST(answered AS TEXT) || verdict FROM answers") for $copy"
kept=$(query "SELECT group_concat(CAST(sent AS TEXT), '') FROM (SELECT sent FROM answers ORDER BY id)")
[[ $kept == "$(tr -d ' ' <<<"$copy")" ]] || fail "the characters kept are not those that sounded: $kept"
trainer_alive || fail "the trainer ended"
echo "ok: $characters of $total characters sounded before Esc, and only they are kept, all right"
