#!/bin/bash
# The kept session in the real trainer: with "remember the session" on in the settings file, the
# trainer under an X server of its own starts with the language, run mode, ratios, spacing and
# sentence file of session.conf, and quitting keeps them there again.
#
#   remembered_session.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: remembered_session.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
sentences=$(cd "$here/../fixtures/files" && pwd)/five_three.DAT

source "$here/private_pulse.bash"
source "$here/trainer_x.bash"
session_prepare tambril_remembered
export XDG_CONFIG_HOME=$scratch/config
mkdir -p "$XDG_CONFIG_HOME/tambril"
printf '[General]\nrememberSession=true\n' >"$XDG_CONFIG_HOME/tambril/tambril.conf"
kept="[General]
language=2
runMode=2
letterRatio=3
digitRatio=4
spacing=7
sentenceFile=$sentences"
printf '%s\n' "$kept" >"$XDG_CONFIG_HOME/tambril/session.conf"

session_start 1
# Quit from the menu; idle, the farewell box comes at once.
timeout 10 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
xdotool key alt+f
poll 5 shown 2 || fail "Alt+F opened no menu"
xdotool key q
answer_farewell 30
grep -q 'could not be kept' "$scratch/trainer.err" && fail "the session was not kept"

conf=$XDG_CONFIG_HOME/tambril/session.conf
# symbolRatio was not in the file: it is there now with the start's own 0, so the file was written.
for line in language=2 runMode=2 letterRatio=3 digitRatio=4 symbolRatio=0 spacing=7 "sentenceFile=$sentences"; do
  grep -qxF "$line" "$conf" || { cat "$conf"; fail "session.conf lost $line"; }
done
echo "remembered session: ok"
