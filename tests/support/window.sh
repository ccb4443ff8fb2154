# Shell helpers for the checks that drive the real program's window in a
# virtual X display with xdotool. Sourced, not run. The sourcing script sets:
#   point_files  array of files of window points ("name x y" a line; the
#                first file that names a point wins)
#   pid          the program's process (find_window, close_and_wait)
#   out          a folder for scratch pictures (changed_pixels, shoot)
# and defines fail MESSAGE, which reports and exits.
#
# Every wait here is for something the check can see (the window mapped,
# its pixels, a file), bounded, and ends in fail with the reason. Sourcing
# also makes any other failing command end the check with its line, the
# command and its status, rather than a silent exit, and a check ended by a
# signal (a time limit) run its exit trap.
set -E
trap 'fail "line $LINENO: \"$BASH_COMMAND\" ended with status $?"' ERR
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Milliseconds of the wall clock. Bash writes EPOCHREALTIME with the
# locale's decimal separator (a comma in many), so every separator goes:
# the microseconds are always six digits.
milliseconds() { milliseconds_of "$EPOCHREALTIME"; }
milliseconds_of() {  # seconds with six decimals, any separator
  local digits="${1//[!0-9]/}"
  echo $((10#$digits / 1000))
}

# Prints the window point named $1: "x y", or nothing.
point() { awk -v name="$1" '$1 == name { print $2, $3; exit }' "${point_files[@]}"; }

# Number of pixels that differ by more than a little between the same region of two shots.
changed_pixels() {  # before after geometry
  convert "$1" -crop "$3" +repage "$out/a.png" || fail "could not crop $1"
  convert "$2" -crop "$3" +repage "$out/b.png" || fail "could not crop $2"
  compare -metric AE -fuzz 8% "$out/a.png" "$out/b.png" null: 2>&1 >/dev/null | cut -d' ' -f1 || true
}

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

shoot() {  # file [window]: a picture of the program's window, or of another
  timeout 20 import -window "${2:-$wid}" "$1" || fail "could not take a picture of window ${2:-$wid}"
}

# Waits until a window is drawn: a shot not of one flat colour and alike to
# the shot before (for another window, such as a dialog, but for a blinking
# text cursor's few pixels). With no window given it is the program's, looked
# up again before each shot until one answers and is drawn.
wait_until_drawn() {  # [window]
  local deadline=$((SECONDS + 30)) shot=0 flat still=0
  [ -z "${1:-}" ] || still=50
  rm -f "$out"/drawn-?.png
  while :; do
    [ -n "${1:-}" ] || find_window
    shot=$((1 - shot))
    if ! timeout 20 import -window "${1:-$wid}" "$out/drawn-$shot.png" 2>/dev/null; then
      # Gone between the look and the shot: not yet answering.
      rm -f "$out"/drawn-?.png
      [ "$SECONDS" -lt "$deadline" ] || fail "could not take a picture of window ${1:-$wid} within 30 seconds"
      continue
    fi
    flat=$(convert "$out/drawn-$shot.png" -format '%[fx:standard_deviation]' info:) ||
      fail "could not read the shot $out/drawn-$shot.png"
    if [ "$flat" != 0 ] && [ -f "$out/drawn-$((1 - shot)).png" ] &&
       [ "$(compare -metric AE "$out/drawn-0.png" "$out/drawn-1.png" null: 2>&1 || true)" -le "$still" ] 2>/dev/null; then
      rm -f "$out"/drawn-?.png
      return 0
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "window ${1:-$wid} was not drawn steadily within 30 seconds"
  done
}

# Waits until the region of the program's window (or of another) differs
# from the shot `before` in more than `least` pixels; prints how many.
wait_for_change() {  # before geometry least what [window]
  local deadline=$((SECONDS + 20)) now
  while :; do
    shoot "$out/now.png" "${5:-$wid}"
    now=$(changed_pixels "$1" "$out/now.png" "$2")
    [ "${now%.*}" -gt "$3" ] 2>/dev/null && { echo "$now"; return 0; }
    [ "$SECONDS" -lt "$deadline" ] || fail "$4 did not show in the window within 20 seconds (only ${now:-no} pixels changed)"
    kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting until $4 showed"
  done
}

press() {  # x y: a click, events that the program handles one by one in order
  xdotool mousemove --window "$wid" "$1" "$2" mousedown 1 mouseup 1 ||
    fail "xdotool could not click at $1,$2 in window $wid"
}

click() {  # widget name
  local x y where
  read -r x y < <(point "$1") || true  # no line: the message below says which name
  printf -v where '%s or ' "${point_files[@]}"
  [ -n "${x:-}" ] || fail "no point for $1 in ${where% or }"
  press "$x" "$y"
}

# Clicks a widget and waits until the window shows that it was clicked: more
# than `least` pixels of the region changed (the whole window by default).
click_and_see() {  # widget name [geometry [least]]
  shoot "$out/before-click.png"
  click "$1"
  wait_for_change "$out/before-click.png" "${2:-${WIDTH}x${HEIGHT}+0+0}" "${3:-0}" "the click on $1" >/dev/null
}

# Ends the program if it still runs (an exit trap): first what it started
# (a file dialog it waits for, which would outlive it), then the program:
# asks, then waits up to five seconds before forcing it.
end_program() {
  local child
  for child in $(pgrep -P "$pid" 2>/dev/null || true); do kill "$child" 2>/dev/null || true; done
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
}

# Closes the window as its user would and waits up to 10 seconds for the
# program to end; then the exit trap that would kill it is taken away.
close_and_wait() {  # close_window program
  "$1" Stochastica || fail "could not ask the window to close"
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then fail "the program still runs 10 seconds after its window was closed"; fi
  trap - EXIT
}
