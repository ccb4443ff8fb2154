#!/usr/bin/env bash
# Builds the application (installing what it needs) and starts it. Only the
# application is built, in the tree test.sh uses and configured as test.sh
# configures it, so the tests later reuse what this builds. A compiler
# warning does not stop it (test.sh fails on the warnings kept here).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/tools/setup.sh" packages
"$root/tools/setup.sh" data
"$root/tools/setup.sh" app "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTOCHASTICA_WERROR=OFF -DSTOCHASTICA_KEEP_WARNINGS=ON
app="$root/build/bin/stochastica"
if [ ! -x "$app" ]; then
  echo "run.sh: the application is not built yet" >&2
  exit 1
fi
exec "$app"
