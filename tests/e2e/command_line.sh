#!/bin/bash
# The trainer's command line without any display: --help and --version on standard output with
# status 0, a bad option as one line and the usage with status 2, and no display (none set, a
# dead one, a platform that does not exist) as one line on standard error with status 1.
#
#   command_line.sh BUILD_DIR
set -uo pipefail
build=${1:?usage: command_line.sh BUILD_DIR}
trainer=$(cd "$build" && pwd)/tambril
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# check WHAT STATUS STDOUT_LINE STDERR_LINE ENV... -- ARGS...: the status, the first line of each
# stream ("" for an empty stream), and how many lines standard error holds at most.
check() {
  local what=$1 status=$2 out=$3 err=$4 most_err=$5
  shift 5
  local envs=()
  while [[ $1 != -- ]]; do envs+=("$1"); shift; done
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${envs[@]}" \
    timeout 20 "$trainer" "$@" >"$scratch/out" 2>"$scratch/err" </dev/null
  local got=$? got_out got_err
  got_out=$(head -n 1 "$scratch/out")
  got_err=$(head -n 1 "$scratch/err")
  if [[ $got != "$status" || $got_out != $out || $got_err != $err || $(wc -l <"$scratch/err") -gt $most_err ]]; then
    echo "FAIL $what: status $got (want $status)"
    echo "  stdout: $(head -c 300 "$scratch/out")"
    echo "  stderr: $(head -c 600 "$scratch/err")"
    failures=$((failures + 1))
  else
    echo "ok   $what"
  fi
}

check "--help" 0 "usage: tambril *" "" 0 -- --help
check "-h with a display" 0 "usage: tambril *" "" 0 DISPLAY=:1 -- -h
check "--version" 0 "tambril 1.05" "" 0 -- --version
check "unknown option" 2 "" "tambril: Unknown option 'speed'." 99 -- --speed 3
check "usage after the unknown option" 2 "" "*" 99 -- --speed 3
grep -q '^usage: tambril' "$scratch/err" || { echo "FAIL the usage is missing after a bad option"; failures=$((failures + 1)); }
check "no display" 1 "" "tambril: cannot open the window: no display*" 1 --
check "a display nobody serves" 1 "" "tambril: cannot open the window: could not connect to display :199*" 1 \
  DISPLAY=:199 --
check "no such platform" 1 "" "tambril: cannot open the window: *nosuch*" 1 QT_QPA_PLATFORM=nosuch --

# Help that cannot be written (a full disk) is no success.
if env -u DISPLAY "$trainer" --help >/dev/full 2>/dev/null; then
  echo "FAIL --help into a full device ended with status 0"
  failures=$((failures + 1))
else
  echo "ok   --help into a full device"
fi

((failures == 0)) && echo "command line: all passed" || exit 1
