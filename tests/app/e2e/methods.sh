#!/usr/bin/env bash
# End-to-end check of every method in the real program, in a virtual X
# display: choose the method, COMPOSE and PLAY (the staff fills), STOP, then
# SAVE through the real file dialog, typed into with xdotool, and read the
# file back with mido. Then a saved file is chosen in the open dialog as the
# Markov composition and as the motive, and saved and read back again.
#
# The files typed into the dialogs lie in a folder of the check's own, the
# program's home for the run, typed as "~/name": the dialog completes each
# folder of a typed path as it comes, and a busy one on the way (a temporary
# folder where compilers write, holding the checkout) keeps it too busy to
# take the keys. Any dialog still open when the check fails is ended.
#
#   methods.sh <stochastica> <close_window> <points file> <output folder>
#
# Exit status 77 (skipped) when the X tools, zenity, mido or the data folder
# are missing.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  app="$1" closer="$2" points="$3" out="$4"
  for tool in xvfb-run xdotool import convert compare zenity; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
  if ! /usr/bin/python3 -c 'import mido' 2>/dev/null; then
    echo "skipped: Debian's python3-mido is not installed"
    exit 77
  fi
  if [ ! -x "$app" ] || [ ! -x "$closer" ]; then
    echo "skipped: $app or $closer is not built"
    exit 77
  fi
  if [ ! -d "$(dirname "$app")/data/GUI" ]; then
    echo "skipped: no data folder beside $app (run tools/setup.sh data)"
    exit 77
  fi
  mkdir -p "$out"
  rm -f "$out"/*.png "$out"/*.mid "$out"/program.log
  rm -rf "$out/home"
  exec bash "$(dirname "${BASH_SOURCE[0]}")/../../support/sealed.sh" --virtual-display \
    bash "${BASH_SOURCE[0]}" --inside "$app" "$closer" "$points" "$out"
fi

shift
app="$(realpath "$1")" closer="$(realpath "$2")" points="$(realpath "$3")" out="$(realpath "$4")"
checker="$(dirname "$(realpath "${BASH_SOURCE[0]}")")/check_saved.py"

point_files=("$points")
fail() { echo "FAIL: $*"; echo "--- program output (last lines)"; tail -n 30 "$out/program.log" || true; exit 1; }
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../../support/window.sh"
wait_for_window() {  # title pattern; prints the window id
  local id=""
  for _ in $(seq 1 100); do
    # Only a mapped window: the video driver may create a hidden one of the same title first.
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

home="$out/home"
mkdir -p "$home"
cd "$(dirname "$app")"
# As a user starts it: the drivers and renderer are the program's own choice.
env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u SDL_RENDER_DRIVER HOME="$home" "$app" >"$out/program.log" 2>&1 &
pid=$!
trap end_program EXIT
wait_until_drawn

# Types a file's name into a dialog: once it is drawn and focused, the keys
# that open or select its name field; once the dialog shows that field
# ready, the name; and once the dialog holds still again (its completion of
# the name shown), Return.
type_into() {  # dialog window, keys, text
  local geometry
  wait_until_drawn "$1"
  geometry=$(xdotool getwindowgeometry --shell "$1" | awk -F= '$1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { print w "x" h "+0+0" }') ||
    fail "the dialog went away before it was typed into"
  shoot "$out/dialog.png" "$1"
  xdotool windowfocus --sync "$1" key --clearmodifiers "$2" || fail "xdotool could not press $2 in the dialog"
  wait_for_change "$out/dialog.png" "$geometry" 0 "the dialog's name field after $2" "$1" >/dev/null
  xdotool type --delay 15 "$3" || fail "xdotool could not type into the dialog"
  wait_until_drawn "$1"
  xdotool key Return || fail "xdotool could not press Return in the dialog"
}

# Saves through the real dialog: SAVE blocks the program until the dialog closes.
save_as() {  # name of a file in the home folder
  read -r x y < <(point SAVE)
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1 || fail "xdotool could not press SAVE"
  local dialog
  dialog=$(wait_for_window 'Save your file') || fail "no save dialog titled \"Save your file\" after SAVE"
  type_into "$dialog" ctrl+a "~/$1"
  for _ in $(seq 1 100); do [ -s "$home/$1" ] && break; sleep 0.1; done
  if [ ! -s "$home/$1" ]; then
    timeout 20 import -window "$dialog" "$out/save-dialog.png" 2>/dev/null &&
      fail "$home/$1 was not written; the save dialog is still open (its picture: $out/save-dialog.png)"
    fail "the save dialog closed but $home/$1 was not written"
  fi
  xdotool mouseup 1 || fail "xdotool could not release the mouse button"
}

# method, then the pitches and lengths in ticks its default composition has ('*': any)
while read -r method pitches ticks; do
  [ -z "$method" ] && continue
  name="${method//_/ }"
  click_and_see "$method"
  shoot "$out/$method-before.png"
  click COMPOSE
  click PLAY
  # One note on the staff is enough: Serialism starts with a dotted whole.
  wait_for_change "$out/$method-before.png" 684x200+20+568 80 "$name: the staff filling" >/dev/null
  click STOP
  save_as "$method.mid"
  /usr/bin/python3 "$checker" "$home/$method.mid" "$pitches" "$ticks" || fail "$name: the saved file is not the composition"
  echo "$name: composed, played, saved and read back"
done <<'METHODS'
Markov_Chains 60,60 120,120
Random_Walk * 120,120
Fractional_Noise * *
Chaotic_Response * 120,120,120,120,120,120,120,120,120,120
Motivic_Development 60,64,68,69,66 60,60,60,60,60
Serialism 60,61,62,63,64,65,66,67,68,69,70,71 720,480,360,240,180,120,90,60,45,30,22,15
METHODS

# Opens a file through the real dialog from a "Select .mid file" button.
open_file() {  # point name, name of a file in the home folder
  read -r x y < <(point "$1")
  [ -n "${x:-}" ] || fail "no point for $1 in $points"
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1 || fail "xdotool could not press $1"
  local dialog
  dialog=$(wait_for_window 'Select a .mid file') || fail "no open dialog titled \"Select a .mid file\""
  type_into "$dialog" ctrl+l "~/$2"
  for _ in $(seq 1 100); do
    xdotool search --name 'Select a .mid file' >/dev/null 2>&1 || break
    sleep 0.1
  done
  if xdotool search --name 'Select a .mid file' >/dev/null 2>&1; then
    timeout 20 import -window "$dialog" "$out/open-dialog.png" 2>/dev/null || true
    fail "the open dialog did not close after Return (its picture: $out/open-dialog.png)"
  fi
  xdotool mouseup 1 || fail "xdotool could not release the mouse button"
}

# Files in: the Serialism file read back as the Markov composition, and its
# first nine notes as the motive; each saved again and read back.
serial_pitches=60,61,62,63,64,65,66,67,68,69,70,71
serial_ticks=720,480,360,240,180,120,90,60,45,30,22,15
click_and_see Markov_Chains
open_file markov:Select_.mid_file Serialism.mid
save_as markov-from-file.mid
/usr/bin/python3 "$checker" "$home/markov-from-file.mid" "$serial_pitches" "$serial_ticks" ||
  fail "Markov Chains: the file read is not the composition"
click_and_see Motivic_Development
open_file motive:Select_.mid_file Serialism.mid
click COMPOSE
save_as motive-from-file.mid
/usr/bin/python3 "$checker" "$home/motive-from-file.mid" "${serial_pitches%,*,*,*}" "${serial_ticks%,*,*,*}" ||
  fail "Motivic Development: the motive is not the file's first nine notes"
echo "files in: the Markov composition and the motive came from the file chosen in the dialog"

close_and_wait "$closer"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "the program ended with status $status after its window was closed"
echo "end-to-end: every method composed, played, saved through the dialog and read back; closed cleanly"
