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

point_files=("$method_points" "$points")
fail() { echo "FAIL: $*"; echo "--- program output (last lines)"; tail -n 30 "$out/program.log" || true; exit 1; }
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../../support/window.sh"

cd "$(dirname "$app")"
# The mixer opens 44.1 kHz 16-bit stereo; the disk driver writes it raw.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/played.raw" "$app" >"$out/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; sleep 1; kill -9 "$pid" 2>/dev/null || true' EXIT

find_window
# Start-up may replace the first window it maps; look again once it has settled.
sleep 1.5
find_window
click Serialism
click COMPOSE
click PLAY
# The piece lasts 19.6875 quarters: 9.8 s at the default 120 a minute.
sleep 12

close_and_wait "$closer"
[ -s "$out/played.raw" ] || fail "the disk audio driver wrote nothing to $out/played.raw"
