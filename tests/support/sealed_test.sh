#!/usr/bin/env bash
# sealed.sh run from a desktop's terminal reaches nothing of its session.
# The session is stood in for by what such a terminal hands its programs: a
# runtime folder holding the session's Wayland and D-Bus sockets, which here
# record every connection, and the variables that name them. Then:
# - a command run sealed sees none of those variables, a runtime folder of
#   its own (empty, and gone afterwards), and no display or the virtual one;
# - the program, with no display, says that no display answered and ends;
# - a GTK dialog (zenity) opens in the virtual display;
# and no connection reaches the session's sockets.
#
#   sealed_test.sh <stochastica>
#
# Exit status 77 (skipped) when xvfb-run or zenity is missing.
set -euo pipefail
app="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
fail() { echo "FAIL: $*"; exit 1; }
for tool in xvfb-run zenity; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

scratch="$(mktemp -d "${TMPDIR:-/tmp}/stochastica-sealed-test-XXXXXX")"
listener=""
trap '[ -z "$listener" ] || kill "$listener" 2>/dev/null; rm -rf "$scratch"' EXIT
session="$scratch/session"
mkdir -m 700 "$session"
connections="$scratch/connections"
: >"$connections"
/usr/bin/python3 - "$session" "$connections" <<'EOF' &
import os, select, socket, sys
folder, log = sys.argv[1], sys.argv[2]
listening = {}
for name in ("wayland-0", "bus"):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.bind(os.path.join(folder, name))
    s.listen(16)
    listening[s] = name
open(os.path.join(folder, "ready"), "w").close()
while True:
    for s in select.select(list(listening), [], [])[0]:
        connection, _ = s.accept()
        with open(log, "a") as out:
            out.write(listening[s] + "\n")
        connection.close()
EOF
listener=$!
for _ in $(seq 1 100); do
  [ -e "$session/ready" ] && break
  sleep 0.1
done
[ -e "$session/ready" ] || fail "the stand-in session's sockets were not made"

export XDG_RUNTIME_DIR="$session" WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland GDK_BACKEND=wayland
export DBUS_SESSION_BUS_ADDRESS="unix:path=$session/bus" AT_SPI_BUS_ADDRESS="unix:path=$session/bus"
export DISPLAY=:0 XAUTHORITY="$session/Xauthority"

# What a sealed command sees.
for mode in --no-display --virtual-display; do
  seen="$scratch/seen$mode"
  bash "$here/sealed.sh" "$mode" bash -c \
    'echo "runtime $XDG_RUNTIME_DIR holding [$(ls -A "$XDG_RUNTIME_DIR")]"; env' >"$seen"
  for variable in WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE GDK_BACKEND \
                  DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS; do
    if grep -q "^$variable=" "$seen"; then fail "$mode left $(grep "^$variable=" "$seen")"; fi
  done
  runtime=$(sed -n 's/^runtime \(.*\) holding \[\]$/\1/p' "$seen")
  [ -n "$runtime" ] || fail "$mode: $(head -n1 "$seen"), not an empty runtime folder"
  [ "$runtime" != "$session" ] || fail "$mode kept the session's runtime folder"
  [ ! -e "$runtime" ] || fail "$mode left its runtime folder $runtime behind"
  if [ "$mode" = --no-display ]; then
    if grep -qE '^(DISPLAY|XAUTHORITY)=' "$seen"; then fail "$mode left $(grep -E '^(DISPLAY|XAUTHORITY)=' "$seen")"; fi
  else
    display=$(sed -n 's/^DISPLAY=//p' "$seen")
    [ -n "$display" ] && [ "$display" != :0 ] || fail "$mode gave DISPLAY=$display, not a virtual display's"
    if grep -q "^XAUTHORITY=$session/" "$seen"; then fail "$mode kept the session's XAUTHORITY"; fi
  fi
done

# The program with no display, as a user starts it: the no-display check,
# run from within the session.
bash "$here/../app/e2e/no-display.sh" "$app" || fail "the no-display check failed from within the session"

# A GTK dialog in the virtual display: it opens there, and ends by its own time limit.
status=0
output=$(bash "$here/sealed.sh" --virtual-display zenity --info --text=sealed --timeout=1 2>&1) || status=$?
[ "$status" = 5 ] || fail "zenity in the virtual display ended with status $status, not 5 (its time limit): $output"

if [ -s "$connections" ]; then
  fail "connections reached the session's sockets: $(sort "$connections" | uniq -c | tr '\n' ' ')"
fi
echo "sealed: no variable, folder or socket of the session reached the program or the dialog"
