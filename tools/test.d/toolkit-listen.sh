#!/usr/bin/env bash
# Listens to the real program playing Serialism's default piece through SDL's
# disk audio driver and checks the notes' onsets and pitches
# (tests/toolkit/listen/listen.sh). $1: the plain build folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$1"
status=0
bash "$root/tests/toolkit/listen/listen.sh" "$build/bin/stochastica" "$build/bin/close_window" \
  "$root/tests/app/e2e/method_points.txt" "$root/tests/app/e2e/points.txt" "$build/tests/toolkit/listen" || status=$?
[ "$status" = 77 ] && exit 0  # skipped: a tool is missing (the script says which)
exit "$status"
