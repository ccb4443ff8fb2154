# Shell helpers for the checks that drive the real program's window in a
# virtual X display with xdotool. Sourced, not run. The sourcing script sets:
#   point_files  array of files of window points ("name x y" a line; the
#                first file that names a point wins)
#   pid          the program's process (find_window, close_and_wait)
#   out          a folder for scratch pictures (changed_pixels)
# and defines fail MESSAGE, which reports and exits.

# Prints the window point named $1: "x y", or nothing.
point() { awk -v name="$1" '$1 == name { print $2, $3; exit }' "${point_files[@]}"; }

# Number of pixels that differ by more than a little between the same region of two shots.
changed_pixels() {  # before after geometry
  convert "$1" -crop "$3" +repage "$out/a.png"
  convert "$2" -crop "$3" +repage "$out/b.png"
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

press() {  # x y: a click the way a hand makes it
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  sleep 0.3
}

click() {  # widget name
  local x y where
  read -r x y < <(point "$1") || true  # no line: the message below says which name
  printf -v where '%s or ' "${point_files[@]}"
  [ -n "${x:-}" ] || fail "no point for $1 in ${where% or }"
  press "$x" "$y"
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
