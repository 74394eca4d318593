#!/bin/bash
# CPU of the trainer in its real window while it plays: under an X server and a private
# PulseAudio null sink, a run of "2:ﾗﾝﾀﾞﾑ語 受信" (about three minutes) is started from the window,
# and the trainer's user + system time is taken over 60 seconds of the run, beside the sound
# server's own, and the trainer's threads each. Target: at most 0.5 % of one core for the trainer.
# Measured: 0.40-0.47 % in mode 2 and 0.47 % in mode 1 (the stream's thread 0.22-0.25 %, the GUI
# thread 0.20-0.25 %), sound server 0.88-1.12 %; with requests of 40 ms in place of 60 it was
# 0.57-0.60 % (the stream's thread 0.38 %).
#
#   bench/window_cpu.sh BUILD_DIR [t]    t: a run of "1:文章 受信" instead
set -euo pipefail
build=$(cd "${1:?usage: window_cpu.sh BUILD_DIR}" && pwd)
e2e=$(cd "$(dirname "$0")/../tests/e2e" && pwd)
seconds=60

source "$e2e/private_pulse.bash"
source "$e2e/trainer_x.bash"
session_prepare tambril_cpu
session_start 5
choose_from_menu m "${2:-r}"
click_start
poll 10 sounding || fail "no sound within 10 s of clicking Start"
sleep 5  # past the start of the run

cpu_seconds() {
  awk -v tck="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); print ($12 + $13) / tck }' "/proc/$1/stat"
}
# Each of the trainer's threads: where the time goes.
threads() {
  local task
  for task in /proc/"$trainer_pid"/task/*; do
    echo "${task##*/} $(tr -s ' ' _ <"$task/comm") $(cpu_seconds "$trainer_pid/task/${task##*/}")"
  done
}
t0=$(date +%s.%N) trainer0=$(cpu_seconds "$trainer_pid") server0=$(cpu_seconds "$pulse_pid")
threads >"$scratch/threads0"
sleep $seconds
t1=$(date +%s.%N) trainer1=$(cpu_seconds "$trainer_pid") server1=$(cpu_seconds "$pulse_pid")
threads >"$scratch/threads1"
trainer_alive || fail "the trainer ended"
[[ $(tr -d '\0' < <(tail -c 192000 "$capture") | wc -c) -gt 0 ]] || fail "the run had ended before the span did"
python3 - "$t0" "$t1" "$trainer0" "$trainer1" "$server0" "$server1" <<'PY'
import sys
t0, t1, a0, a1, s0, s1 = map(float, sys.argv[1:])
wall = t1 - t0
print(f"playing in the window for {wall:.1f} s: trainer {100 * (a1 - a0) / wall:.2f} % of one core, "
      f"sound server {100 * (s1 - s0) / wall:.2f} %")
PY
python3 - "$scratch/threads0" "$scratch/threads1" "$t0" "$t1" <<'PY'
import sys
def read(path):
    return {tid: (name, float(cpu)) for tid, name, cpu in (line.split() for line in open(path))}
before, after = read(sys.argv[1]), read(sys.argv[2])
wall = float(sys.argv[4]) - float(sys.argv[3])
used = {}
for tid, (name, cpu) in after.items():
    used[name] = used.get(name, 0) + cpu - before.get(tid, (name, 0))[1]
for name, cpu in sorted(used.items(), key=lambda kv: -kv[1]):
    if cpu > 0:
        print(f"  thread {name}: {100 * cpu / wall:.2f} %")
PY
