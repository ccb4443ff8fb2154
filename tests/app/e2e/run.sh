#!/usr/bin/env bash
# End-to-end check of the real program in a virtual X display: it starts and
# opens its window, a click on COMPOSE then PLAY makes console lines appear
# and the staff fill, and closing the window ends it with status 0.
#
#   run.sh <stochastica> <close_window> <points file> <output folder>
#
# Exit status 77 (skipped) when the X tools or the data folder are missing.
set -euo pipefail
app="$1" closer="$2" points="$3" out="$4"

for tool in xvfb-run xdotool import convert compare; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (tools/packages.d/app.txt lists it)"
    exit 77
  fi
done
if [ ! -d "$(dirname "$app")/data/GUI" ]; then
  echo "skipped: no data folder beside $app (run tools/setup.sh data)"
  exit 77
fi

mkdir -p "$out"
rm -f "$out"/*.png "$out"/program.log "$out"/looks.log
here="$(dirname "${BASH_SOURCE[0]}")"
timeout -k 5 100 bash "$here/../../support/sealed.sh" --virtual-display \
  bash "$here/inside-display.sh" "$app" "$closer" "$points" "$out"
