# Sourced by the scripts that drive the real trainer: failing with its standard error, and
# polling for a state.
#
#   fail MESSAGE                 says what failed, shows $scratch/trainer.err, exits 1
#   poll SECONDS COMMAND...      runs COMMAND until it succeeds, every $poll_every seconds

poll_every=0.05

fail() {
  echo "FAIL: $*"
  echo "-- the trainer's stderr:"
  cat "$scratch/trainer.err" 2>/dev/null || true
  exit 1
}

poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep "$poll_every"
  done
}
