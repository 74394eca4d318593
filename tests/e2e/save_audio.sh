#!/bin/bash
# Saving the practice as an audio file from the real window: mode 2 chosen from the menu, then
# "音声で保存(&W)..." under "ﾌｧｲﾙ(&F)", one text (the default count) to a .wav file typed into
# the dialog. The file must hold the start signal, one group text and the end signal: decoded
# from its tones and rendered again by tambril-render, it must match sample for sample, and its
# length must be that of the notes; the window must go on meanwhile and quit as ever.
#
#   save_audio.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: save_audio.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

source "$here/private_pulse.bash"
source "$here/trainer_x.bash"
session_prepare tambril_save_audio
session_start 5

choose_from_menu m r  # 2:ﾗﾝﾀﾞﾑ語 受信
timeout 10 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
xdotool key alt+f
poll 5 shown 2 || fail "Alt+F opened no menu"
xdotool key w
poll 10 find_window '^音声で保存$' && [[ -n $found ]] || fail "no save dialog"
dialog=$found
timeout 10 xdotool windowfocus --sync "$dialog" || fail "the save dialog took no focus"
saved=$scratch/practice.wav
xdotool type --delay 20 "$saved"
xdotool key Return

written() { [[ -s $saved ]] && shown 1; }
poll 30 written || fail "no file written within 30 s (or the progress stayed on screen)"
trainer_alive || fail "the trainer ended while saving"

python3 "$here/save_audio.py" "$saved" "$build/tambril-render" "$scratch" || fail "the saved file"
ls -a "$scratch" | grep -q '^\.practice\.wav\.' && fail "a temporary file was left beside the file"

# Quit from the menu: the farewell box follows at once.
timeout 10 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
xdotool key alt+f
poll 5 shown 2 || fail "Alt+F opened no menu"
xdotool key q
answer_farewell 30
echo "save_audio: ok"
