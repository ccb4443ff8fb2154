#!/usr/bin/env bash
# The real program started where no display answers, as over a remote shell
# without a forwarded display: it says so and ends with status 1, rather than
# running on in a window no one can see. It runs sealed off from any desktop
# session of the caller's, which it would otherwise find.
#
#   no-display.sh <stochastica>
set -euo pipefail
app="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
sealed="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../support" && pwd)/sealed.sh"

suppressions="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$suppressions"
cd "$(dirname "$app")"
status=0
output=$(bash "$sealed" --no-display env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u SDL_RENDER_DRIVER \
  timeout -k 5 60 "$app" 2>&1) || status=$?
if [ "$status" != 1 ] || ! grep -q 'window: cannot open a window: no display answered' <<<"$output"; then
  echo "FAIL: expected status 1 and the message that no display answered; status $status, output:"
  echo "$output"
  exit 1
fi
echo "no display: the program said so and ended with status 1"
