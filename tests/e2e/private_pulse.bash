# Sourced by the audio scripts: a private PulseAudio server with one null sink whose monitor
# records faithfully, in a scratch directory of its own, so no running server is needed or
# disturbed. Every process started here is ended by pid when the script exits.
#
#   pulse_scratch            makes $scratch and points every PulseAudio client into it
#   pulse_start              starts the server, sink $sink the default, in $sink_format
#   pulse_stop               ends the server (or reaps it when it was killed)
#   capture_start FILE       records the sink's monitor (raw s16le, 48 kHz, mono) into FILE
#   capture_stop             ends the recording once the last sound has reached it

sink=tambril_capture
sink_format="format=s16le channels=1"
pulse_pid=
capture_pid=

pulse_cleanup() {
  [[ -n $capture_pid ]] && kill "$capture_pid" 2>/dev/null && wait "$capture_pid" 2>/dev/null
  [[ -n $pulse_pid ]] && kill "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null
  [[ -n ${scratch:-} ]] && rm -rf "$scratch"
  return 0
}

pulse_scratch() {
  scratch=$(mktemp -d)
  trap pulse_cleanup EXIT
  trap 'exit 130' INT TERM
  mkdir -m 700 "$scratch/runtime" "$scratch/home"
  export XDG_RUNTIME_DIR=$scratch/runtime HOME=$scratch/home
  # Only the private server counts: not one named by the environment or the X display, and none
  # spawned behind our back.
  unset PULSE_SERVER PULSE_SINK PULSE_SOURCE PULSE_COOKIE DISPLAY
  printf 'autospawn = no\n' >"$scratch/client.conf"
  export PULSE_CLIENTCONFIG=$scratch/client.conf
}

pulse_start() {
  # As root the server warns that it is meant for a user session, and runs all the same. Without
  # shared memory: this server's shared-memory blocks now and then fail one of its own assertions
  # (memblock.c) and abort it in the middle of a test; the socket carries the samples as well.
  pulseaudio --daemonize=no --exit-idle-time=-1 -n --disable-shm=yes --log-target=file:"$scratch/pulse.log" \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=$sink rate=48000 $sink_format norewinds=1" \
    --load=module-always-sink &
  pulse_pid=$!
  local tries
  for tries in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "$pulse_pid" 2>/dev/null || { cat "$scratch/pulse.log" >&2; return 1; }
    sleep 0.05
  done
  pactl set-default-sink "$sink"
}

pulse_stop() {
  local status=0
  kill "$pulse_pid" 2>/dev/null || true
  wait "$pulse_pid" 2>/dev/null || status=$?
  pulse_pid=
  # A server that ended by itself on a signal other than ours (an assertion) says why.
  if ((status > 128 && status != 143)); then
    echo "the sound server ended with status $status; its log ends:" >&2
    tail -n 20 "$scratch/pulse.log" >&2
  fi
  return 0
}

capture_start() {
  parec --latency-msec=20 -d "$sink.monitor" --format=s16le --rate=48000 --channels=1 --raw \
    </dev/null >"$1" &
  capture_pid=$!
  # Recording has begun once the server lists the stream.
  local tries
  for tries in $(seq 100); do
    [[ -n $(pactl list short source-outputs) ]] && return 0
    sleep 0.02
  done
  echo "parec did not start" >&2
  return 1
}

capture_stop() {
  # parec holds up to its 20 ms latency: give the tail time to arrive.
  sleep 0.2
  kill "$capture_pid"
  wait "$capture_pid" 2>/dev/null || true
  capture_pid=
}
