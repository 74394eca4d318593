#!/bin/bash
# Peak memory of tambril-render against the length of its text (-f FILE), which must stay flat
# (under 50 MB for 1,000,000 characters): texts rendered to /dev/null, and 1,000,000 characters
# to each kind of file. Prints the peak resident size and the time of each run.
#
#   bench/render_memory.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: render_memory.sh BUILD_DIR}
render=$build/tambril-render
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# "PARIS " repeated to the given number of bytes, with a line end now and then.
text_of() {
  python3 -c "import sys; n=int(sys.argv[1]); s=('PARIS '*13+'\n')*(n//79+1); sys.stdout.write(s[:n])" "$1" >"$2"
}

measure() {  # name, bytes, output, extra arguments...
  local name=$1 bytes=$2 output=$3
  shift 3
  text_of "$bytes" "$scratch/$name.txt"
  local status=0
  /usr/bin/time -f '%M %e' -o "$scratch/time" "$render" "$@" -o "$output" -f "$scratch/$name.txt" \
    2>"$scratch/err" || status=$?
  read -r kb seconds < <(tail -n 1 "$scratch/time")
  printf '%-22s %10d bytes  peak %6d KB  %6.2f s  status %d %s\n' "$name" "$bytes" "$kb" "$seconds" "$status" \
    "$(head -c 200 "$scratch/err")"
  # Only a file of ours goes; /dev/null stays.
  [[ $output == "$scratch"/* ]] && rm -f "$output"
  return 0
}

measure rendered-10k 10000 /dev/null --tempo 1000 --rate 8000
measure rendered-100k 100000 /dev/null --tempo 1000 --rate 8000
measure rendered-1m 1000000 /dev/null --tempo 1000 --rate 8000
for kind in wav flac ogg opus mp3; do
  measure "1m-to-$kind" 1000000 "$scratch/out.$kind" --tempo 1000 --rate 8000
done
