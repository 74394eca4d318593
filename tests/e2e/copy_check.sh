#!/bin/bash
# The copy check, end to end: with "受信後に照合" on in the settings file, a run of
# "2:ﾗﾝﾀﾞﾑ語 受信" started from the real window under an X server ends in the copy dialog; the
# copy is typed with xdotool with one character wrong and one missed, the aligned result is
# shown, and the database in the data folder holds each character with its verdict.
# With TAMBRIL_SCREENSHOT=FILE.png the result is also saved as a picture (ImageMagick's import).
#
#   copy_check.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: copy_check.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
seed=3

source "$here/private_pulse.bash"
source "$here/trainer_x.bash"
session_prepare tambril_copy_check
mkdir -p "$HOME/.config/tambril"
printf '[General]\ncopyCheck=true\n' >"$HOME/.config/tambril/tambril.conf"

# The text the seeded trainer plays, and the copy: its second character wrong, its ninth missed.
sent=$("$build/tests/practice_text" $seed 2)
[[ ${sent:5:1} == " " && ${sent:8:1} != " " ]] || fail "not groups of five: $sent"
wrong=E
[[ ${sent:1:1} == E ]] && wrong=T
copy="${sent:0:1}$wrong${sent:2:6}${sent:9}"
characters=$(tr -d ' ' <<<"$sent" | tr -d '\n' | wc -c)

session_start $seed
choose_from_menu m r
click_start
poll 10 sounding || fail "no sound within 10 s of clicking Start"
# About 200 characters at the default speed: three minutes and a little.
found=
poll 260 find_window '^受信後に照合$' && [[ -n $found ]] || fail "no copy dialog after the run"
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
[[ $(query "SELECT COUNT(*) FROM answers WHERE source = 2") == "$characters" ]] ||
  fail "$(query "SELECT COUNT(*) FROM answers WHERE source = 2") characters kept, not $characters"
[[ $(query "SELECT CAST(sent AS TEXT) || CAST(answered AS TEXT) FROM answers WHERE verdict = 1") == "${sent:1:1}$wrong" ]] ||
  fail "the wrong character"
[[ $(query "SELECT CAST(sent AS TEXT) || '|' || CAST(answered AS TEXT) FROM answers WHERE verdict = 2") == "${sent:8:1}|" ]] ||
  fail "the missed character"
[[ $(query "SELECT COUNT(*) FROM answers WHERE verdict = 0") == $((characters - 2)) ]] || fail "the right characters"
[[ $(query "SELECT DISTINCT code || ' ' || speed FROM answers") == "1 140" ]] || fail "code or speed"
kept=$(query "SELECT group_concat(CAST(sent AS TEXT), '') FROM (SELECT sent FROM answers ORDER BY id)")
[[ $kept == "$(tr -d ' \n' <<<"$sent")" ]] || fail "the characters kept are not the text sent, in order"
trainer_alive || fail "the trainer ended"
echo "ok: $characters characters checked, one wrong and one missed kept"
