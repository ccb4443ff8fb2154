#!/usr/bin/env bash
# Compiler launcher (CMake's <LANG>_COMPILER_LAUNCHER): runs the compile
# command it is given and keeps what the compiler said about a successful
# compile in <object>.warnings beside the object file, or removes that file
# when the compile was clean. The compiler's messages still reach the build's
# output. tools/setup.sh reads the kept files to fail the test command on
# any warning, also for objects an earlier build (run.sh's) made: the
# compile command stays the same, so the objects are shared.
#
#   keep-warnings.sh <compiler> <arguments...>
set -uo pipefail
object=""
previous=""
for arg in "$@"; do
  [ "$previous" = -o ] && object="$arg"
  previous="$arg"
done
{ messages=$("$@" 2>&1 1>&3 3>&-); status=$?; } 3>&1
[ -n "$messages" ] && printf '%s\n' "$messages" >&2
if [ -n "$object" ]; then
  if [ "$status" = 0 ] && [[ "$messages" == *"warning:"* ]]; then
    printf '%s\n' "$messages" >"$object.warnings"
  else
    rm -f "$object.warnings"
  fi
fi
exit "$status"
