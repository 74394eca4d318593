#!/bin/bash
# The output device of the settings in the real trainer: with a second null sink chosen in the
# settings file, the trainer's stream plays on that sink and a key's tone is heard there, not on
# the default one, with nothing to say. Once the sink is unloaded, the trainer says that the
# chosen output is missing and a key's tone comes on the default sink; it never ends or hangs.
# Started again with that output still named in its settings, it says so and plays on the default.
#
#   output_device.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: output_device.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
chosen=tambril_chosen
source "$here/private_pulse.bash"
source "$here/trainer_x.bash"
session_prepare tambril_default
export XDG_CONFIG_HOME=$scratch/config
mkdir -p "$XDG_CONFIG_HOME/tambril"
printf '[General]\noutputDevice=%s\n' "$chosen" >"$XDG_CONFIG_HOME/tambril/tambril.conf"

capture=$scratch/capture.raw
pulse_start || fail "no PulseAudio server"
module=$(pactl load-module module-null-sink sink_name=$chosen rate=48000 $sink_format norewinds=1)
capture_start "$capture" || fail "parec did not start"
# The chosen sink is recorded as well, which also keeps its latency as short as the default's.
parec --latency-msec=20 -d "$chosen.monitor" --format=s16le --rate=48000 --channels=1 --raw \
  </dev/null >"$scratch/chosen.raw" &
chosen_pid=$!
trap 'kill "$chosen_pid" 2>/dev/null || true; trainer_cleanup' EXIT
xvfb_start || fail "no X server"
trainer_start 1
found=
poll 15 find_window "$main_title" && [[ -n $found ]] || fail "no main window"
window=$found
choose_from_menu m k

sink_index() { pactl list short sinks | awk -v name="$1" '$2 == name { print $1 }'; }
plays_on() { [[ $(pactl list short sink-inputs | awk '{ print $2 }') == "$(sink_index "$1")" ]]; }
key_e() {
  timeout 10 xdotool windowfocus --sync "$window" || fail "the main window took no focus"
  xdotool key e
}

poll 10 plays_on "$chosen" || { pactl list short sink-inputs; fail "the stream is not on $chosen"; }
key_e
heard_on_chosen() { [[ $(tr -d '\0' <"$scratch/chosen.raw" | head -c 1 | wc -c) -gt 0 ]]; }
poll 5 heard_on_chosen || fail "no tone on $chosen"
sounding && fail "the key sounded on the default sink while $chosen was chosen"
grep '^tambril: ' "$scratch/trainer.err" && fail "the trainer said something of the sound on $chosen"

kill "$chosen_pid"
wait "$chosen_pid" 2>/dev/null || true
pactl unload-module "$module"
# The server moves the stream on by itself, or ends it and the output opens a new one.
said() {
  grep -qE "^tambril: (no sound output named|the sound output) $chosen.*; playing on the default output" \
    "$scratch/trainer.err"
}
poll 10 said || fail "the trainer did not say that $chosen is missing"
poll 10 plays_on "$sink" || { pactl list short sink-inputs; fail "the stream did not come to the default sink"; }
key_e
poll 5 sounding || fail "no tone on the default sink after $chosen was gone"
trainer_alive || fail "the trainer ended"

kill "$trainer_pid"
wait "$trainer_pid" 2>/dev/null || true
trainer_start 1
found=
poll 15 find_window "$main_title" && [[ -n $found ]] || fail "no main window at the second start"
window=$found
missing() { grep -q "^tambril: no sound output named $chosen; playing on the default output" "$scratch/trainer.err"; }
poll 10 missing || fail "the second start did not say that $chosen is missing"
choose_from_menu m k
heard_before=$(captured)
heard_again() { (($(tail -c +$((2 * heard_before + 1)) "$capture" | tr -d '\0' | head -c 1 | wc -c) > 0)); }
key_e
poll 5 heard_again || fail "no tone on the default sink at the second start"
echo "output device: ok"
