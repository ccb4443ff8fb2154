#!/usr/bin/env bash
# Listens to the real program: in a virtual X display, with SDL's disk audio
# driver writing the mixer's output to a file, it picks Serialism (whose
# default piece is known: the twelve pitches 60 to 71 rising, lengths from a
# dotted whole down to a sixty-fourth), clicks COMPOSE then PLAY, lets the
# piece play out and closes the window. analyse_playback.py then checks the
# recording: sound, no clipping, one onset per note spaced as the tempo says,
# each long enough note at its pitch, and no sound cut off into silence.
# A second run plays eight pieces of the start-up method, Independent
# Stochastic, whose figures are notes or rests by chance, pausing each for a
# moment; its recording is checked for sound cut off into silence.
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
  analyse="$(dirname "${BASH_SOURCE[0]}")/analyse_playback.py"
  for piece in serialism rests; do
    rm -f "$out/$piece.raw" "$out/$piece.log"
    timeout -k 5 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
      bash "${BASH_SOURCE[0]}" --inside "$piece" "$app" "$closer" "$method_points" "$points" "$out"
  done
  echo "--- Serialism's default piece"
  /usr/bin/python3 "$analyse" "$out/serialism.raw"
  echo "--- pieces with rests"
  exec /usr/bin/python3 "$analyse" --rests "$out/rests.raw"
fi

piece="$2"
app="$(realpath "$3")" closer="$(realpath "$4")" method_points="$(realpath "$5")"
points="$(realpath "$6")" out="$(realpath "$7")"

point_files=("$method_points" "$points")
fail() { echo "FAIL: $*"; echo "--- program output (last lines)"; tail -n 30 "$out/$piece.log" || true; exit 1; }
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../../support/window.sh"

cd "$(dirname "$app")"
# The mixer opens 44.1 kHz 16-bit stereo; the disk driver writes it raw.
# The software renderer keeps frames at a steady 60 a second: the virtual
# display's emulated OpenGL takes about 25 ms a frame, and at an uneven 40 frames
# a second the notes, counted in frames from the measured rate, stray by 10-40%.
SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/$piece.raw" "$app" >"$out/$piece.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; sleep 1; kill -9 "$pid" 2>/dev/null || true' EXIT

find_window
# Start-up may replace the first window it maps; look again once it has settled.
sleep 1.5
find_window
if [ "$piece" = serialism ]; then
  click Serialism
  click COMPOSE
  click PLAY
  # The piece lasts 19.6875 quarters: 9.8 s at the default 120 a minute.
  sleep 12
else
  # A piece is one bar of 2/4 (a second at 120 a minute); each press of PAUSE
  # takes half a second, so the piece is held about halfway and then let go.
  for _ in 1 2 3 4 5 6 7 8; do
    click COMPOSE
    click PLAY
    click PAUSE
    click PAUSE
    sleep 1.5
  done
fi

close_and_wait "$closer"
[ -s "$out/$piece.raw" ] || fail "the disk audio driver wrote nothing to $out/$piece.raw"
