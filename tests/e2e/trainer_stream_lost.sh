#!/bin/bash
# The trainer in its real window when the sound server ends its stream during a run: the run
# goes on in its own time on the wall clock, the window still answers (the quit is chosen from
# the menu after the stream was killed), the farewell box comes no later than the text's own
# length after Start, and the quit saves para.ini. The trainer says once that the sound was lost.
#
#   trainer_stream_lost.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: trainer_stream_lost.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
sentence="THE SELECTIVITY OF A MODERN RECEIVER IS DETERMINED BY SPECIAL FILTERS INTO THE CIRCUITRY"
source "$here/private_pulse.bash"
source "$here/trainer_x.bash"
session_prepare tambril_session
# The run's notes in seconds: the start signal, the sentence and the end signal at tempo 140.
nominal=$(python3 -c "import sys; sys.path.insert(0, '$here'); from trainer_session import expected_units
print(round(sum(expected_units('$sentence')) * 12 / 140))")

session_start 3
click_start
started=$SECONDS
poll 10 sounding || fail "no sound within 10 s of clicking Start"
stream=$(pactl list short sink-inputs | awk '{ print $1; exit }')
[[ -n $stream ]] || fail "the trainer has no stream"
pacmd kill-sink-input "$stream"
choose_from_menu f q
trainer_alive || fail "the trainer ended as soon as quit was chosen, during the run"
answer_farewell $((nominal + 15))
took=$((SECONDS - started))
echo "the run ended after $took s for $nominal s of notes"
((took <= nominal + 10)) || fail "the run took $took s for $nominal s of notes"
# The sound may come back on the new stream before the end; that is said, and is no second notice.
notices=$(grep '^tambril: ' "$scratch/trainer.err" | grep -vc '^tambril: the sound is back' || true)
[[ $notices == 1 ]] && grep -q '^tambril: the sound server ended the stream' "$scratch/trainer.err" ||
  fail "expected one notice of the lost stream"
