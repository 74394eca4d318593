#!/bin/bash
# The Debian package, checked as a user's desktop would meet it: it builds; its desktop entry
# and AppStream metadata validate; both manual pages, compressed, render without a warning; the
# package, both programs and both pages state one version; its dependencies come from the
# binaries; and the installed program, started from an empty directory, finds its help document
# (F1 shows the document, not the note that it is missing) and saves para.ini when Ctrl+Q quits
# it; its window stays on a 1024x768 screen at scale factors 1, 1.5 and 2, carries the icon and
# the window class that the desktop entry names.
# Also: the program configures without the test libraries.
#
#   installed_package.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: installed_package.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
scratch=$(mktemp -d)
started=()  # the processes this script started, the latest first; ended by pid at exit
trap 'for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done; rm -rf "$scratch"' EXIT
source "$(dirname "$0")/../e2e/trainer_steps.bash"

echo "-- the package builds"
deb=$("$repo/scripts/package" "$build" | tail -n 1)
[[ -f $deb ]] || fail "scripts/package wrote no package"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6charts6 libsqlite3-0 libpulse0 libsndfile1 libopus0 libogg0 libc6; do
  [[ $depends == *"$lib "* ]] || fail "the dependencies lack $lib"
done
root=$scratch/root
dpkg -x "$deb" "$root"
for f in usr/bin/tambril usr/bin/tambril-render usr/share/tambril/TMB.DOC usr/share/tambril/TMBPLUS.DOC usr/share/man/man1/tambril.1.gz \
  usr/share/man/man1/tambril-render.1.gz usr/share/icons/hicolor/scalable/apps/tambril.svg \
  usr/share/icons/hicolor/48x48/apps/tambril.png; do
  [[ -f $root/$f ]] || fail "the package lacks /$f"
done

echo "-- desktop entry and AppStream metadata"
desktop=("$root"/usr/share/applications/*.desktop)
desktop-file-validate "${desktop[@]}" || fail "desktop-file-validate"
grep -q '^Name\[ja\]=' "${desktop[0]}" || fail "the desktop entry has no Japanese name"
grep -q '^Categories=Education;HamRadio;' "${desktop[0]}" || fail "the desktop entry's categories"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"

echo "-- manual pages"
for page in tambril tambril-render; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/$page.1.gz" \
    >"$scratch/$page.txt" 2>"$scratch/$page.err" || fail "man -l $page.1"
  [[ -s $scratch/$page.err ]] && { cat "$scratch/$page.err"; fail "man -l $page.1 warned"; }
  grep -q "^NAME" "$scratch/$page.txt" && grep -q "$page" "$scratch/$page.txt" || fail "$page.1 renders no page"
done

echo "-- one version"
version=$(dpkg-deb -f "$deb" Version)
[[ $("$root/usr/bin/tambril" --version) == "tambril $version" ]] || fail "tambril --version is not $version"
[[ $("$root/usr/bin/tambril-render" --version) == "tambril-render $version" ]] || fail "tambril-render --version is not $version"
for page in tambril tambril-render; do
  zgrep -q "^\.TH [A-Z-]* 1 \"[0-9-]*\" \"tambril $version\"" "$root/usr/share/man/man1/$page.1.gz" ||
    fail "$page.1 states another version than $version"
done

echo "-- the installed renderer runs"
"$root/usr/bin/tambril-render" -o "$scratch/cq.wav" "CQ" || fail "the installed tambril-render"
[[ $(head -c 4 "$scratch/cq.wav") == RIFF ]] || fail "tambril-render wrote no WAV file"

echo "-- the program needs no test library"
cmake -S "$repo" -B "$scratch/no-tests" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON >"$scratch/no-tests.log" 2>&1 ||
  { cat "$scratch/no-tests.log"; fail "configuring without the test libraries"; }

mkdir "$scratch/cwd" "$scratch/home"
: >"$scratch/display"
Xvfb -nolisten tcp -screen 0 1024x768x24 -displayfd 3 3>"$scratch/display" 2>"$scratch/xvfb.log" &
started=($! "${started[@]}")
poll 10 test -s "$scratch/display" || { cat "$scratch/xvfb.log"; fail "no X server"; }
export DISPLAY=:$(cat "$scratch/display")
unset XAUTHORITY
found=
find_window() {
  found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [[ -n $found ]]
}
# Starts the installed program in the empty directory, with the given environment, and waits for
# its main window: $main. No sound server: the program falls back to the clock.
start_installed() {
  (cd "$scratch/cwd" && exec env HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
    XDG_RUNTIME_DIR="$scratch" QT_QPA_PLATFORM=xcb "$@" "$root/usr/bin/tambril") </dev/null >"$scratch/trainer.out" 2>&1 &
  started=($! "${started[@]}")
  poll 15 find_window '^ TAMBRIL for Windows  JAPANESE version$' || { cat "$scratch/trainer.out"; fail "no main window"; }
  main=$found
}

echo "-- the layout stays whole on a 1024x768 screen at every scale"
for scale in 1 1.5 2; do
  start_installed QT_SCALE_FACTOR=$scale
  eval "$(xdotool getwindowgeometry --shell "$main")"
  echo "scale $scale: the window at $X,$Y, $WIDTH x $HEIGHT"
  ((X >= 0 && Y >= 0 && X + WIDTH <= 1024 && Y + HEIGHT <= 768)) || fail "the window leaves the screen at scale $scale"
  ((WIDTH >= 640 && HEIGHT >= 440)) || fail "the window shrank below the layout at scale $scale"
  kill "${started[0]}"
  wait "${started[0]}" 2>/dev/null || true
  started=("${started[@]:1}")
done

echo "-- the window's icon and class, as the desktop entry names them"
start_installed
wm_class=$(xprop -id "$main" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
[[ $wm_class == "$(sed -n 's/^StartupWMClass=//p' "${desktop[0]}")" ]] || fail "the window's class \"$wm_class\""
# The icon may be set a moment after the window is mapped, on a loaded machine.
has_icon() { xprop -id "$main" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (48 x 48)'; }
poll 10 has_icon || fail "the window has no icon"
kill "${started[0]}"
wait "${started[0]}" 2>/dev/null || true
started=("${started[@]:1}")

echo "-- the installed program finds its help document"
start_installed
timeout 10 xdotool windowfocus --sync "$main" || fail "the main window took no focus"
xdotool key F1
poll 10 find_window '^説明$' || fail "F1 opened no help window"
help=$found
# Its text is painted after it is mapped: look until it shows the document, for a few seconds.
lines=0
document_shown() {
  xwd -silent -id "$help" >"$scratch/help.xwd" || return 1
  lines=$(python3 "$here/help_window_lines.py" "$scratch/help.xwd")
  ((lines > 4))
}
poll 5 document_shown ||
  fail "the help window shows $lines lines: the note that TMB.DOC is missing, not the document"
echo "the help window shows $lines lines of text"
[[ -e $scratch/cwd/para.ini ]] && fail "para.ini was written without quitting"

echo "-- Ctrl+Q quits as the menu's quit does, and saves para.ini"
xdotool key --window "$help" Escape 2>/dev/null || true
timeout 10 xdotool windowfocus --sync "$main" || fail "the main window took no focus"
xdotool key ctrl+q
poll 15 find_window '^ TAMBRIL for Windows JAPANESE Version$' || fail "Ctrl+Q showed no farewell box"
timeout 10 xdotool windowfocus --sync "$found" || fail "the farewell box took no focus"
xdotool key Return
trainer_gone() { ! kill -0 "${started[0]}" 2>/dev/null; }
poll 10 trainer_gone || fail "the program did not end after the farewell box"
cmp -s "$scratch/cwd/para.ini" <(printf ' 140 \r\n 33 \r\n') || fail "para.ini does not hold the default speed and tone"
echo "OK"
