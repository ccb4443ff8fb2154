#!/usr/bin/env bash
# Listens to the real program: in a virtual X display, with SDL's disk audio
# driver writing the mixer's output to a file, it picks Serialism (whose
# default piece is known: the twelve pitches 60 to 71 rising, lengths from a
# dotted whole down to a sixty-fourth), clicks COMPOSE then PLAY, lets the
# piece play out and closes the window. analyse_playback.py then checks the
# recording: sound, no clipping, one onset per note spaced as the tempo says,
# each long enough note at its pitch, and no sound cut off into silence.
# A second run plays eight pieces of the start-up method, Independent
# Stochastic, whose figures are notes or rests by chance, pausing each once
# it sounds; its recording is checked for sound cut off into silence.
#
# The program runs as a user starts it (its own choice of renderer; only the
# audio driver is set, to record). It seeds its chance from the wall clock's
# seconds, so it runs with the wall clock held still (faketime) and plays the
# same pieces every run; frames and sound follow the monotonic clock, which
# runs as ever. Every step waits for what it can observe (the window drawn,
# a click's effect in it, the recording's sound, silence or growth) within a
# bound, and every failure says why.
#
#   listen.sh <stochastica> <close_window> <method points> <points> <output folder>
#
# Exit status 77 (skipped) when the X tools, faketime, numpy, the program or
# the data folder are missing.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  app="$1" closer="$2" method_points="$3" points="$4" out="$5"
  for tool in xvfb-run xdotool import convert compare faketime; do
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
    rm -f "$out/$piece.raw" "$out/$piece.log" "$out/$piece.clock"
    status=0
    timeout -k 5 150 bash "$(dirname "${BASH_SOURCE[0]}")/../../support/sealed.sh" --virtual-display \
      bash "${BASH_SOURCE[0]}" --inside "$piece" "$app" "$closer" "$method_points" "$points" "$out" || status=$?
    [ "$status" = 124 ] && echo "FAIL: the $piece run took more than 150 seconds"
    [ "$status" = 0 ] || { echo "FAIL: the $piece run ended with status $status"; exit 1; }
  done
  echo "--- Serialism's default piece"
  /usr/bin/python3 "$analyse" --clock "$out/serialism.clock" "$out/serialism.raw"
  echo "--- pieces with rests"
  exec /usr/bin/python3 "$analyse" --rests "$out/rests.raw"
fi

piece="$2"
app="$(realpath "$3")" closer="$(realpath "$4")" method_points="$(realpath "$5")"
points="$(realpath "$6")" out="$(realpath "$7")"
recording="$out/$piece.raw"

point_files=("$method_points" "$points")
fail() { echo "FAIL ($piece): $*"; echo "--- program output (last lines)"; tail -n 30 "$out/$piece.log" || true; exit 1; }
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../../support/window.sh"
watcher="$(dirname "$(realpath "${BASH_SOURCE[0]}")")/watch_recording.py"
# Waits for what the recording shows (watch_recording.py); its failures say why.
watch() { /usr/bin/python3 "$watcher" "$recording" "$pid" "$@" || fail "waiting on the recording: see the line above"; }
length() { /usr/bin/python3 "$watcher" "$recording" - length; }
seconds() { echo $(($1 * 44100 * 4)); }  # whole seconds of recording, in bytes

cd "$(dirname "$app")"
# The mixer opens 44.1 kHz 16-bit stereo; the disk driver writes it raw.
env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$recording" \
  faketime --exclude-monotonic -f '2024-01-01 12:00:00' "$app" >"$out/$piece.log" 2>&1 &
pid=$!
trap end_program EXIT
# When the recording reached each length, for the analysis (ends with the program).
/usr/bin/python3 "$watcher" "$recording" "$pid" clock "$out/$piece.clock" &

wait_until_drawn
if [ "$piece" = serialism ]; then
  click_and_see Serialism
  click COMPOSE
  from=$(length)
  click PLAY
  # The piece lasts 19.6875 quarters, 9.8 s at the default 120 a minute (its
  # first notes may die away before the next starts): it has played out when
  # 11 s of recording (at most as fast as real time) follow its first sound
  # and its last note has faded.
  on=$(watch sound "$from" 20)
  watch length "$((on + $(seconds 11)))" 60 >/dev/null
  watch silence "$on" 0.3 30 >/dev/null
else
  # A piece is one bar of 2/4, a second at 120 a minute. Each is paused as
  # soon as it sounds (or after half a second of recording, a piece that
  # starts with rests), let go once it is silent, and given a second and a
  # half of recording to end.
  for _ in 1 2 3 4 5 6 7 8; do
    click COMPOSE
    from=$(length)
    click PLAY
    on=$(watch sound "$from" 20 0.5)
    click PAUSE
    watch silence "$on" 0.02 20 >/dev/null
    click PAUSE
    watch length "$(($(length) + $(seconds 1) * 3 / 2))" 20 >/dev/null
  done
fi

close_and_wait "$closer"
[ -s "$recording" ] || fail "the disk audio driver wrote nothing to $recording"
