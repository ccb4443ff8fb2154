#!/usr/bin/env bash
# Listens to the real program: in a virtual X display, with SDL's disk audio
# driver writing the mixer's output to a file, it picks Serialism (whose
# default piece is known: the twelve pitches 60 to 71 rising, lengths from a
# dotted whole down to a sixty-fourth), clicks COMPOSE then PLAY, lets the
# piece play out and closes the window. analyse_playback.py then checks the
# recording: sound, no clipping, one onset per note spaced as the tempo says,
# and each long enough note at its pitch.
#
#   listen.sh <stochastica> <close_window> <method points> <points> <output folder>
#
# Exit status 77 (skipped) when the X tools, numpy, the program or the data
# folder are missing.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  app="$1" closer="$2" method_points="$3" points="$4" out="$5"
  for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
  if ! /usr/bin/python3 -c 'import numpy' 2>/dev/null; then
    echo "skipped: Debian's python3-numpy is not installed"
    exit 77
  fi
  if [ ! -x "$app" ] || [ ! -x "$closer" ]; then
    echo "skipped: $app or $closer is not built"
    exit 77
  fi
  if [ ! -d "$(dirname "$app")/data/Samples/Piano" ]; then
    echo "skipped: no piano samples beside $app (run tools/setup.sh data)"
    exit 77
  fi
  mkdir -p "$out"
  rm -f "$out"/played.raw "$out"/program.log
  timeout -k 5 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash "${BASH_SOURCE[0]}" --inside "$app" "$closer" "$method_points" "$points" "$out"
  exec /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/analyse_playback.py" "$out/played.raw"
fi

shift
app="$(realpath "$1")" closer="$(realpath "$2")" method_points="$(realpath "$3")"
points="$(realpath "$4")" out="$(realpath "$5")"

point() { awk -v name="$1" '$1 == name { print $2, $3; exit }' "$method_points" "$points"; }
fail() { echo "FAIL: $*"; echo "--- program output (last lines)"; tail -n 30 "$out/program.log" || true; exit 1; }

cd "$(dirname "$app")"
# The mixer opens 44.1 kHz 16-bit stereo; the disk driver writes it raw.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/played.raw" "$app" >"$out/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; sleep 1; kill -9 "$pid" 2>/dev/null || true' EXIT

find_window() {
  wid=""
  for _ in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --name '^Stochastica$' 2>/dev/null | tail -n1 || true)
    [ -n "$wid" ] && xdotool getwindowgeometry "$wid" >/dev/null 2>&1 && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended before opening its window"
    sleep 0.1
  done
  fail "no window titled Stochastica after 10 seconds"
}
click() {  # widget name
  read -r x y < <(point "$1")
  [ -n "${x:-}" ] || fail "no point for $1 in $method_points or $points"
  xdotool mousemove --window "$wid" "$x" "$y"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  sleep 0.3
}

find_window
# Start-up may replace the first window it maps; look again once it has settled.
sleep 1.5
find_window
click Serialism
click COMPOSE
click PLAY
# The piece lasts 19.6875 quarters: 9.8 s at the default 120 a minute.
sleep 12

"$closer" Stochastica || fail "could not ask the window to close"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then fail "the program still runs 10 seconds after its window was closed"; fi
trap - EXIT
[ -s "$out/played.raw" ] || fail "the disk audio driver wrote nothing to $out/played.raw"
