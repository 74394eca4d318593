#!/bin/bash
# Speed of tambril-render to MP3 and to Opus against ebook2cw (a peer tool, Debian package
# "ebook2cw": apt-get install ebook2cw) on the same 10,000 characters at 48 kHz in the same run,
# at the same speed (tempo 140 is 14 WPM) and pitch. Prints each run's time and peak memory,
# the sound's length and the speed-ups. Not run by CI.
#
#   bench/render_formats.sh BUILD_DIR [CHARACTERS]
set -euo pipefail
build=${1:?usage: render_formats.sh BUILD_DIR [CHARACTERS]}
characters=${2:-10000}
render=$build/tambril-render
command -v ebook2cw >/dev/null || { echo "ebook2cw is not installed: apt-get install ebook2cw" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

python3 -c "import sys; n=int(sys.argv[1]); s=('CQ DE JA1ZZZ PARIS 73 '*(n//22+1)); sys.stdout.write(s[:n])" \
  "$characters" >"$scratch/text.txt"

timed() {  # name, command...: prints the seconds, keeps the line for the table
  local name=$1
  shift
  /usr/bin/time -f '%e %M' -o "$scratch/time" "$@" >/dev/null 2>"$scratch/err" ||
    { cat "$scratch/err" >&2; exit 1; }
  read -r seconds kb <"$scratch/time"
  printf '%-18s %8.2f s  peak %6d KB\n' "$name" "$seconds" "$kb" >&2
  echo "$seconds"
}

"$render" --rate 48000 -o "$scratch/length.wav" -f "$scratch/text.txt"
sound=$(python3 -c "import os,sys; print(round((os.path.getsize(sys.argv[1]) - 80) / 96000, 1))" "$scratch/length.wav")
echo "$characters characters, $sound s of sound at 48 kHz" >&2

ours_mp3=$(timed tambril-mp3 "$render" --rate 48000 -o "$scratch/ours.mp3" -f "$scratch/text.txt")
ours_opus=$(timed tambril-opus "$render" --rate 48000 -o "$scratch/ours.opus" -f "$scratch/text.txt")
# ebook2cw keeps its configuration under HOME: a scratch one leaves the user's alone.
peer_mp3=$(cd "$scratch" && HOME=$scratch timed ebook2cw-mp3 ebook2cw -w 14 -f 698 -s 48000 -o peer "$scratch/text.txt")

python3 - "$sound" "$ours_mp3" "$ours_opus" "$peer_mp3" <<'PY'
import sys
sound, mp3, opus, peer = map(float, sys.argv[1:])
fast = lambda s: f"{sound / s:8.0f}x real time" if s > 0 else "   (too fast to time)"
print(f"tambril to MP3   {fast(mp3)}")
print(f"tambril to Opus  {fast(opus)}")
print(f"ebook2cw to MP3  {fast(peer)}")
print(f"Opus against ebook2cw's MP3: {peer / max(opus, 0.01):.1f}x faster (goal at least 3x)")
print(f"MP3 against ebook2cw's MP3:  {peer / max(mp3, 0.01):.1f}x faster (goal at least 1x)")
PY
