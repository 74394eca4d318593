#!/bin/bash
# The band in the real window: with noise on in the settings file, a run of "2:ﾗﾝﾀﾞﾑ語 受信"
# started from the main window sounds with the noise at its ratio over it, after silence.
#
#   trainer_band.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: trainer_band.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

source "$here/private_pulse.bash"
source "$here/trainer_x.bash"
session_prepare tambril_trainer_band
mkdir -p "$HOME/.config/tambril"
printf '[General]\nnoise=true\nsnrDb=20\n' >"$HOME/.config/tambril/tambril.conf"

session_start 5
choose_from_menu m r
click_start
poll 10 sounding || fail "no sound within 10 s of clicking Start"
# Four seconds of the run: the start signal and the first groups.
poll 10 captured_past $(($(captured) + 4 * 48000)) || fail "the capture stalled"
bytes=$(stat -c %s "$capture")
head -c $((bytes / 2 * 2)) "$capture" >"$scratch/run.raw"
python3 "$here/band_capture.py" "$scratch/run.raw" --runs 1 --snr 20 || fail "the band is not over the run"
echo "trainer band: ok"
