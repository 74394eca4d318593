#!/bin/bash
# The learner's progress, end to end: in the real window under an X server, mode 5 is chosen from
# the menu and answers are typed ahead with xdotool; the database in the data folder, where a week
# of earlier answers has been put meanwhile, must hold each answer as typed, the questions must have sounded whole while the answers were written
# (answer_timing.py), and "成績(&S)" must open the statistics window, which Esc closes.
# With TAMBRIL_SCREENSHOT=FILE.png the window is also saved as a picture (ImageMagick's import),
# and its tab of the days as FILE-days.png.
# Measures the real-time capture.
#
#   statistics_window.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: statistics_window.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
rate=48000
answers=EETTA

source "$here/private_pulse.bash"
source "$here/trainer_x.bash"
session_prepare tambril_statistics
session_start 3
database=$HOME/.local/share/tambril/progress.sqlite
[[ $(stat -c %a "$HOME/.local/share/tambril") == 700 ]] || fail "the data folder is not private"
# A week of earlier answers, written beside the running trainer: sixteen letters, the later ones
# and the earlier days more often wrong, and the speed rising.
sqlite3 "$database" "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1119)
  INSERT INTO answers (time, code, speed, source, sent, answered, verdict)
  SELECT strftime('%s', 'now') - (6 - i % 7) * 86400 - 3600, 1, 100 + (i % 7) * 8, 1, CAST(s AS BLOB),
         CAST(CASE WHEN w THEN a ELSE s END AS BLOB), w
  FROM (SELECT i, substr('ETAINOSHRDLUCMKQ', i % 16 + 1, 1) AS s, substr('TEMNIAHSKUBRLDQY', i % 16 + 1, 1) AS a,
               (i / 16) % 20 < (i % 16 + 6 - i % 7) / 2 AS w FROM n)" || fail "the earlier answers"
earlier=$(sqlite3 "$database" "SELECT MAX(id) FROM answers")

choose_from_menu m c
poll 10 sounding || fail "no question sounded within 10 s of choosing the mode"
timeout 10 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
xdotool type --delay 150 "$answers"
count() { sqlite3 "$database" "SELECT COUNT(*) FROM answers WHERE id > $earlier"; }
recorded() { (($(count) == ${#answers})); }
poll 20 recorded || fail "$(count) answers recorded, not ${#answers}"
# The question after the last answer sounds too; then the recording may stop.
sleep 2
capture_stop
python3 "$here/answer_timing.py" "$capture" --characters $((${#answers} + 1)) --rate $rate ||
  fail "the questions did not sound whole"

kept=$(sqlite3 "$database" "SELECT group_concat(CAST(answered AS TEXT), '') FROM (SELECT answered FROM answers WHERE id > $earlier ORDER BY id)")
[[ $kept == "$answers" ]] || fail "the answers kept are \"$kept\", not \"$answers\""
[[ $(sqlite3 "$database" "SELECT DISTINCT code || ' ' || source || ' ' || speed FROM answers WHERE id > $earlier") == "1 1 140" ]] ||
  fail "code, source or speed of the answers"
[[ $(sqlite3 "$database" "SELECT COUNT(*) FROM answers WHERE id > $earlier AND verdict = (CAST(sent AS TEXT) != CAST(answered AS TEXT))") == "${#answers}" ]] ||
  fail "a verdict does not match the characters"
[[ $(sqlite3 "$database" "PRAGMA integrity_check") == ok ]] || fail "the database is not whole"

xdotool key Return  # leaves mode 5
open_from_menu v s '^成績$'
statistics=$found
if [[ -n ${TAMBRIL_SCREENSHOT:-} ]]; then
  sleep 1  # the charts' first paint
  import -window "$statistics" "$TAMBRIL_SCREENSHOT" || fail "no screenshot"
fi
timeout 10 xdotool windowfocus --sync "$statistics" || fail "the statistics window took no focus"
if [[ -n ${TAMBRIL_SCREENSHOT:-} ]]; then
  xdotool key alt+d
  sleep 1
  import -window "$statistics" "${TAMBRIL_SCREENSHOT%.png}-days.png" || fail "no screenshot of the days"
fi
xdotool key Escape
poll 5 shown 1 || fail "Esc did not close the statistics window"
trainer_alive || fail "the trainer ended"
echo "ok: ${#answers} answers kept and shown"
