#!/usr/bin/env bash
# Every method of the real program in a virtual display: compose, play, save
# through the desktop's file dialog, read the file back (tests/app/e2e/methods.sh).
# $1: the plain build folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$1"
status=0
bash "$root/tests/app/e2e/methods.sh" "$build/bin/stochastica" "$build/bin/close_window" \
  "$root/tests/app/e2e/method_points.txt" "$build/tests/app/e2e-methods" || status=$?
[ "$status" = 77 ] && exit 0  # skipped: a tool is missing (the script says which)
exit "$status"
