#!/usr/bin/env bash
# Fuzzes the MIDI reader and loader with libFuzzer under ASan and UBSan.
#
#   tools/fuzz-midi.sh [seconds] [extra libFuzzer options...]
#
# Builds build-fuzz/ with clang, seeds a scratch corpus from the regression
# corpus (tests/midi/corpus) and the shared MIDI corpus when present, and runs
# for the given time (default 300 s). Crashes land in build-fuzz/fuzz-findings/;
# copy the small, interesting ones into tests/midi/corpus/ and add their
# outcome to tests/midi/corpus/EXPECTED.tsv so the gtest replay keeps them.
# Each fuzzing process writes its input to a file in a scratch folder of the
# run's own, removed however the run ends.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-300}"
shift || true
build="$root/build-fuzz"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTOCHASTICA_FUZZ=ON -DSTOCHASTICA_BENCH=OFF >/dev/null
cmake --build "$build" --target midi_reader_fuzz --parallel 4

work="$build/fuzz-corpus"
findings="$build/fuzz-findings"
mkdir -p "$work" "$findings"
cp -n "$root"/tests/midi/corpus/*.mid "$work"/ 2>/dev/null || true
shared="${STOCHASTICA_MIDI_CORPUS:-$root/../shared/midi-corpus}"
if [ -d "$shared" ]; then
  find "$shared" -name '*.mid' -size -64k -exec cp -n {} "$work"/ \; 2>/dev/null || true
fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/stochastica-midi-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# stderr is closed (-close_fd_mask=2): every rejected input writes warning lines there.
cd "$build"
TMPDIR="$scratch" "$build/bin/midi_reader_fuzz" "$work" -max_total_time="$seconds" -max_len=4096 -timeout=5 -rss_limit_mb=1024 \
  -close_fd_mask=2 -artifact_prefix="$findings/" -print_final_stats=1 "$@"
