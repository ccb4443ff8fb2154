#!/usr/bin/env bash
# The part of run.sh that runs inside the virtual display.
set -euo pipefail
app="$1" closer="$2" points="$3" out="$4"

point() { awk -v name="$1" '$1 == name { print $2, $3 }' "$points"; }
fail() { echo "FAIL: $*"; echo "--- program output"; cat "$out/program.log" || true; exit 1; }
# Number of pixels that differ by more than a little between the same region of two shots.
changed_pixels() {  # before after geometry
  convert "$1" -crop "$3" +repage "$out/a.png"
  convert "$2" -crop "$3" +repage "$out/b.png"
  compare -metric AE -fuzz 8% "$out/a.png" "$out/b.png" null: 2>&1 >/dev/null | cut -d' ' -f1 || true
}

suppressions="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp"
cd "$(dirname "$app")"
# A sanitizer build reports leaks at exit; the X driver's system libraries have their own.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$suppressions"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$app" >"$out/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; sleep 1; kill -9 "$pid" 2>/dev/null || true' EXIT

# The program's window: mapped, titled, and answering for its geometry.
# Sets wid and the geometry variables (WIDTH, HEIGHT, ...).
find_window() {
  wid=""
  for _ in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --name '^Stochastica$' 2>/dev/null | tail -n1 || true)
    if [ -n "$wid" ] && geometry=$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null); then
      eval "$geometry"
      return 0
    fi
    wid=""
    kill -0 "$pid" 2>/dev/null || fail "the program ended before opening its window"
    sleep 0.1
  done
  fail "no window titled Stochastica after 10 seconds"
}
shoot() {  # file
  timeout 20 import -window "$wid" "$1" || fail "could not take a picture of the window"
}

find_window
# Start-up may replace the first window it maps; look again once it has settled.
sleep 1.5
find_window
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "window is ${WIDTH}x${HEIGHT}, not 1024x768"
shoot "$out/opening.png"

click() {  # widget name
  read -r x y < <(point "$1")
  [ -n "${x:-}" ] || fail "no point for $1 in $points"
  xdotool mousemove --window "$wid" "$x" "$y"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  sleep 0.3
}
click COMPOSE
click PLAY
# The first figures enter at the right end of the staff and fade in as they
# move, so look a few times while the piece plays rather than once. A busy
# machine draws fewer frames a second and the staff scrolls more slowly
# (its speed is set per frame), so keep looking for up to eight seconds.
# A short piece may end and fade out between two looks: keep the most seen.
staff=0 console=0
for _ in $(seq 1 32); do
  sleep 0.25
  shoot "$out/playing.png"
  now=$(changed_pixels "$out/opening.png" "$out/playing.png" 684x200+20+568)
  [ "${now%.*}" -gt "${staff%.*}" ] 2>/dev/null && staff=$now
  now=$(changed_pixels "$out/opening.png" "$out/playing.png" 300x80+724+688)
  [ "${now%.*}" -gt "${console%.*}" ] 2>/dev/null && console=$now
  echo "  look: staff $staff, console $console" >>"$out/looks.log"
  [ "${staff%.*}" -gt 200 ] 2>/dev/null && [ "${console%.*}" -gt 50 ] 2>/dev/null && break
done
echo "changed pixels: staff $staff, console $console"
[ "${staff%.*}" -gt 200 ] 2>/dev/null || fail "the staff did not fill (only $staff pixels changed)"
[ "${console%.*}" -gt 50 ] 2>/dev/null || fail "no console lines appeared (only $console pixels changed)"
grep -q '^loading$' "$out/program.log" || fail "the program did not write \"loading\""

"$closer" Stochastica || fail "could not ask the window to close"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then fail "the program still runs 10 seconds after its window was closed"; fi
trap - EXIT
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "the program ended with status $status after its window was closed"
echo "end-to-end: window opened, COMPOSE and PLAY filled the staff and the console, closed cleanly"
