#!/usr/bin/env bash
# Builds the application (installing what it needs) and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/tools/setup.sh" packages
"$root/tools/setup.sh" data
"$root/tools/setup.sh" build "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
app="$root/build/bin/stochastica"
if [ ! -x "$app" ]; then
  echo "run.sh: the application is not built yet" >&2
  exit 1
fi
exec "$app"
