#!/usr/bin/env bash
# Builds and runs every test: the plain build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the extra checks
# in tools/test.d (each gets the plain build folder as its argument). Any
# compiler warning fails it, also one run.sh's build of the same tree met.
# So does a file that appears in the checkout during the run that git
# neither tracks nor ignores, whoever made it: tests and tools write only
# into build and scratch folders.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# The checkout's files that git neither tracks nor ignores (none outside a
# git checkout); those there before the run are the developer's own.
strays() {
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files --others --exclude-standard | sort
  fi
}
strays_before="$(strays)"
"$root/tools/setup.sh" packages
"$root/tools/setup.sh" data

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
jobs="$(nproc)"

"$root/tools/setup.sh" build "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTOCHASTICA_WERROR=OFF -DSTOCHASTICA_KEEP_WARNINGS=ON
"$root/tools/setup.sh" build "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DSTOCHASTICA_WERROR=OFF -DSTOCHASTICA_KEEP_WARNINGS=ON \
  -DSTOCHASTICA_SANITIZE=ON -DSTOCHASTICA_BENCH=OFF

status=0
echo "== tests (plain build)"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" || status=1
echo "== tests (ASan + UBSan build)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" || status=1

for check in "$root"/tools/test.d/*.sh; do
  [ -e "$check" ] || continue
  echo "== $(basename "$check")"
  bash "$check" "$root/build" || status=1
done

left="$(comm -13 <(printf '%s\n' "$strays_before") <(strays) | sed '/^$/d')"
if [ -n "$left" ]; then
  echo "test.sh: files appeared in the checkout during the run that git neither tracks nor ignores:"
  sed 's/^/  /' <<<"$left"
  echo "test.sh: every such file that appears while the run goes on counts as left by it, one you made meanwhile too;"
  echo "test.sh: where a test or tool made it, make that write into its build or scratch folder"
  status=1
fi
exit $status
