#!/usr/bin/env bash
# The part of run.sh that runs inside the virtual display.
set -euo pipefail
app="$1" closer="$2" points="$3" out="$4"

point_files=("$points")
fail() { echo "FAIL: $*"; echo "--- program output"; cat "$out/program.log" || true; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../../support/window.sh"

suppressions="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp"
cd "$(dirname "$app")"
# A sanitizer build reports leaks at exit; the X driver's system libraries have their own.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$suppressions"
# As a user starts it: the drivers and renderer are the program's own choice.
env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u SDL_RENDER_DRIVER "$app" >"$out/program.log" 2>&1 &
pid=$!
trap end_program EXIT

wait_until_drawn
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "window is ${WIDTH}x${HEIGHT}, not 1024x768"
shoot "$out/opening.png"

# The first figures enter at the right end of the staff and fade in as they
# move, so look again and again while the piece plays rather than once. A busy
# machine draws fewer frames a second and the staff scrolls more slowly
# (its speed is set per frame), so keep looking for eight seconds (and at
# least eight looks: a busy machine takes its pictures slowly too).
# A short piece may end and fade out between two looks: keep the most seen.
# The piece is random: one bar may hold a single small rest, which fills
# little of the staff, so after three seconds (and four looks) with something
# seen compose and play again (at most three pieces).
staff=0 console=0
for piece in 1 2 3; do
  click COMPOSE
  click PLAY
  start=$(milliseconds)
  for look in $(seq 1 100); do
    shoot "$out/playing.png"
    now=$(changed_pixels "$out/opening.png" "$out/playing.png" 684x200+20+568)
    [ "${now%.*}" -gt "${staff%.*}" ] 2>/dev/null && staff=$now
    now=$(changed_pixels "$out/opening.png" "$out/playing.png" 300x80+724+688)
    [ "${now%.*}" -gt "${console%.*}" ] 2>/dev/null && console=$now
    elapsed=$(($(milliseconds) - start))
    echo "  piece $piece look $look at $elapsed ms: staff $staff, console $console" >>"$out/looks.log"
    [ "${staff%.*}" -gt 200 ] 2>/dev/null && [ "${console%.*}" -gt 50 ] 2>/dev/null && break 2
    # A single small figure that has been seen already: the piece is too thin, try another.
    [ "${staff%.*}" -gt 0 ] 2>/dev/null && [ "$elapsed" -ge 3000 ] && [ "$look" -ge 4 ] && break
    if [ "$elapsed" -ge 8000 ] && [ "$look" -ge 8 ]; then break; fi
  done
done
echo "changed pixels: staff $staff, console $console"
[ "${staff%.*}" -gt 200 ] 2>/dev/null || fail "the staff did not fill (only $staff pixels changed)"
[ "${console%.*}" -gt 50 ] 2>/dev/null || fail "no console lines appeared (only $console pixels changed)"
grep -q '^loading$' "$out/program.log" || fail "the program did not write \"loading\""

close_and_wait "$closer"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "the program ended with status $status after its window was closed"
echo "end-to-end: window opened, COMPOSE and PLAY filled the staff and the console, closed cleanly"
