#!/usr/bin/env bash
# Runs a command sealed off from the caller's desktop session: in a virtual
# X display of its own, or with no display at all. Every check that runs the
# program or a dialog goes through here, so that none of them shows a window
# on the caller's screen, whatever desktop the caller runs.
#
#   sealed.sh --virtual-display COMMAND [ARGUMENT...]
#   sealed.sh --no-display COMMAND [ARGUMENT...]
#
# A desktop's terminal hands its programs the ways into its session, and
# programs find it even when the variables naming the display are gone: SDL
# and GTK connect to the Wayland socket in XDG_RUNTIME_DIR ("wayland-0")
# unless the session type says otherwise, and the session's D-Bus and sound
# server live there too. So the command gets a runtime folder of its own,
# empty and removed afterwards, and none of the variables that name or
# choose a display, a session or its buses. With --virtual-display, DISPLAY
# and XAUTHORITY then name a fresh Xvfb server (1280x1024, 24-bit) that ends
# with the command.
set -euo pipefail

mode="${1:-}"
case "$mode" in
  --virtual-display | --no-display) shift ;;
  *)
    echo "usage: sealed.sh --virtual-display|--no-display COMMAND [ARGUMENT...]" >&2
    exit 2
    ;;
esac
[ $# -gt 0 ] || { echo "sealed.sh: no command given" >&2; exit 2; }

runtime="$(mktemp -d "${TMPDIR:-/tmp}/stochastica-session-XXXXXX")"
trap 'rm -rf "$runtime"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

sealed=(env -u DISPLAY -u XAUTHORITY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_SESSION_TYPE
  -u GDK_BACKEND -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime")
if [ "$mode" = --no-display ]; then
  "${sealed[@]}" "$@"
else
  # -noreset: an X server resets whenever its last client leaves, and drops a
  # client that connects meanwhile; the checks' own X tools come and go while
  # the program starts, and the program would find no display.
  "${sealed[@]}" xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
fi
