#!/bin/bash
# Kana through a real Japanese input method, end to end: ibus with Mozc in a session bus of the
# test's own, started in hiragana, and the trainer under an X server with the ibus input
# context. Romaji typed with xdotool into "5:ｷｰで解答" in Wabun are converted by Mozc and
# committed with Enter; the stored answers and their verdicts are checked, a kanji commit is
# refused with a note, and the preedit is drawn inside the big display (found on a screen dump
# by its ground colour). Then a mode-2 run with the copy check is ended by Esc after its first
# characters, and the copy typed through Mozc (small kana among them) is checked in the store as
# half-width kana. Mozc will not run
# as root, so as root the test makes an ordinary user and runs as that user. Without the
# packages it is skipped with a message.
#
#   input_method_mozc.sh BUILD_DIR
set -euo pipefail
[[ -n ${TAMBRIL_TRACE:-} ]] && set -x
build=$(cd "${1:?usage: input_method_mozc.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
skip=77
# A user of this run's own, so the clean-up ends only processes this run started, even beside
# another run of this script.
user=${TAMBRIL_IME_USER:-tambril-ime-$$}

for program in ibus-daemon ibus dbus-daemon /usr/lib/ibus-mozc/ibus-engine-mozc /usr/lib/mozc/mozc_server xdotool sqlite3; do
  if ! command -v "$program" >/dev/null 2>&1; then
    echo "SKIPPED: $program is missing (Debian packages ibus, ibus-mozc, mozc-server, dbus, xdotool, sqlite3)"
    exit $skip
  fi
done
plugin=$(find /usr/lib/*/qt6/plugins/platforminputcontexts -name 'libibusplatforminputcontextplugin.so' 2>/dev/null | head -n 1)
[[ -n $plugin ]] || { echo "SKIPPED: Qt's ibus input context plugin is missing"; exit $skip; }

if [[ $(id -u) -eq 0 ]]; then
  useradd --system --no-create-home --home-dir /nonexistent --shell /bin/bash "$user"
  status=0
  runuser -u "$user" -- env TAMBRIL_TRACE="${TAMBRIL_TRACE:-}" TAMBRIL_IME_USER="$user" bash "$0" "$build" || status=$?
  userdel "$user" || true
  exit $status
fi

seed=5
source "$here/private_pulse.bash"
source "$here/trainer_x.bash"
session_prepare tambril_input_method
bus_pid= ibus_pid=
ime_cleanup() {
  local pid
  trainer_cleanup
  for pid in "$ibus_pid" "$bus_pid"; do
    [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null
  done
  # Mozc's server and ibus's helpers leave their parents; the user made for this run runs
  # nothing else, so every process it still has is one of them.
  if [[ ${TAMBRIL_IME_USER:-} == "$user" ]]; then
    for pid in $(ps -u "$user" -o pid= | grep -vw $$); do kill -KILL "$pid" 2>/dev/null || true; done
  fi
  return 0
}
trap ime_cleanup EXIT

mkdir -p "$HOME/.config/mozc"
cat >"$HOME/.config/mozc/ibus_config.textproto" <<'CONFIG'
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
CONFIG
mkdir -p "$HOME/.config/tambril"
printf '[General]\nromajiKana=false\ncopyCheck=true\nescapeStopsRun=true\n' >"$HOME/.config/tambril/tambril.conf"

pulse_start || fail "no PulseAudio server"
capture=$scratch/capture.raw
capture_start "$capture" || fail "parec did not start"
xvfb_start || fail "no X server"
dbus-daemon --session --nofork --print-address=3 3>"$scratch/bus" &
bus_pid=$!
bus_up() { [[ -s $scratch/bus ]]; }
poll 10 bus_up || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$scratch/bus")
export GSETTINGS_BACKEND=memory
ibus-daemon --panel=disable --emoji-extension=disable --config=disable >"$scratch/ibus.log" 2>&1 &
ibus_pid=$!
# Setting the engine reports a failure while no window has the focus, and sets it all the same.
engine_is() {
  ibus engine "$1" >/dev/null 2>&1 || true
  [[ $(ibus engine 2>/dev/null) == "$1" ]] || ! kill -0 "$ibus_pid" 2>/dev/null
}
# The menus are walked with Latin keys first; Mozc comes in for the answers.
poll 15 engine_is xkb:us::eng || true
kill -0 "$ibus_pid" 2>/dev/null || { cat "$scratch/ibus.log"; fail "ibus-daemon ended"; }

export QT_IM_MODULE=ibus
trainer_start $seed
found=
poll 15 find_window "$main_title" && [[ -n $found ]] || fail "no main window"
window=$found


choose_from_menu l j  # 和文
choose_from_menu m c  # 5:ｷｰで解答
poll 10 engine_is mozc-jp || true
[[ $(ibus engine) == mozc-jp ]] || fail "the engine is $(ibus engine), not mozc-jp"
timeout 10 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
mozc() {  # romaji into Mozc, then Return to commit
  xdotool type --delay 40 "$1"
  xdotool key --delay 40 Return
}
mozc ha
mozc gi  # ぎ answers two questions: ｷ and ﾞ
mozc se
mozc me
# A kanji commit is refused: the question stays, the next kana answers it.
xdotool type --delay 40 kanji
xdotool key --delay 200 space
xdotool key --delay 40 Return
sleep 0.3
[[ $(xwd -root -silent | python3 "$here/preedit_place.py" fff0f0) != none ]] || fail "no note of the refused kanji"
# The unfinished text is drawn inside the big display, at the answer's line.
xdotool type --delay 40 ho
sleep 0.3  # the overlay's first paint
eval "$(xdotool getwindowgeometry --shell "$window")"
place=$(xwd -root -silent | python3 "$here/preedit_place.py")
[[ $place != none ]] || fail "no preedit on the screen"
read -r px py pw ph <<<"$place"
# Text10 is at 18, 150, 594 x 204 in the client area, below a menu bar of 7 to 37 pixels.
((px >= X + 18 && px + pw <= X + 18 + 594 && py >= Y + 150 && py + ph <= Y + 150 + 204 + 37)) ||
  fail "the preedit at $place is not inside the display (window at $X,$Y)"
xdotool key --delay 40 Return
mozc re
mozc ri
mozc ka
mozc wyi  # ゐ: the old kana ヰ, sent as ｨ
database=$HOME/.local/share/tambril/progress.sqlite
query() { sqlite3 "$database" "$1"; }
answers() { [[ -e $database && $(query "SELECT COUNT(*) FROM answers WHERE source = 1") -ge 10 ]]; }
poll 15 answers || true
# The next question sounds first: Return read once it has ended leaves the mode at once, before
# the menu is walked (leaving selects mode 1).
answered_at=$(captured)
sounded_since() { [[ $(tail -c +$((2 * $1 + 1)) "$capture" | tr -d '\0' | head -c 1 | wc -c) -gt 0 ]]; }
quiet() { (($(captured) > answered_at + 14400)) && ! sounded_since $(($(captured) - 14400)); }
poll 5 sounded_since "$answered_at" || fail "no question after the tenth answer"
poll 5 quiet || fail "the question did not end"
xdotool key Return  # nothing composing: Return reaches the trainer and ends the mode
# Each answer as Mozc committed it, judged against the question that sounded.
kept=$(query "SELECT group_concat(hex(answered) || ':' || (verdict = (sent != answered)), ' ')
              FROM (SELECT * FROM answers WHERE source = 1 ORDER BY id)")
want="CA:1 B7:1 DE:1 BE:1 D2:1 CE:1 DA:1 D8:1 B6:1 A8:1"  # ﾊ ｷ ﾞ ｾ ﾒ ﾎ ﾚ ﾘ ｶ ｨ, each judged right
[[ $kept == "$want" ]] || fail "kept answers: $kept, not $want"

# The copy box of a run ended by Esc: the copy typed through Mozc, small kana in it.
poll 10 engine_is xkb:us::eng || true
choose_from_menu m r  # 2:ﾗﾝﾀﾞﾑ語 受信
started_at=$(captured)
click_start
poll 10 sounded_since "$started_at" || fail "no sound within 10 s of clicking Start"
sleep 10  # the start signal, then the text's first characters
timeout 10 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
xdotool key Escape
found=
poll 10 find_window '^受信後に照合$' && [[ -n $found ]] || fail "Esc did not end the run in the copy box"
timeout 10 xdotool windowfocus --sync "$found" || fail "the copy box took no focus"
poll 10 engine_is mozc-jp || true
mozc name  # なめ: the text's first two characters
mozc sho   # しょ
mozc xtu   # っ
xdotool key ctrl+Return
found=
poll 10 find_window '^照合結果$' && [[ -n $found ]] || fail "no result after the copy"
copy_kept() { (($(query "SELECT COUNT(*) FROM answers WHERE source = 2 AND answered != ''") >= 5)); }
poll 5 copy_kept || true
# What was typed is kept as half-width kana, small kana full-size; the characters that sounded
# first (ﾅ ﾒ) are judged right.
copied=$(query "SELECT group_concat(hex(answered), ' ') FROM
                (SELECT answered FROM answers WHERE source = 2 AND answered != '' ORDER BY id)")
[[ $copied == "C5 D2 BC D6 C2" ]] || fail "the copy kept: $copied, not C5 D2 BC D6 C2 (ﾅ ﾒ ｼ ﾖ ﾂ)"
first=$(query "SELECT group_concat(hex(sent) || ':' || verdict, ' ') FROM
               (SELECT sent, verdict FROM answers WHERE source = 2 ORDER BY id LIMIT 2)")
[[ $first == "C5:0 D2:0" ]] || fail "the first two characters sounded and their verdicts: $first, not C5:0 D2:0"
trainer_alive || fail "the trainer ended"
grep -q . "$scratch/trainer.err" && cat "$scratch/trainer.err"
echo "OK: romaji through Mozc answered ten Wabun questions; a kanji was refused; the preedit at $place;" \
  "the copy after Esc kept ﾅﾒｼﾖﾂ"
