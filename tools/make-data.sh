#!/usr/bin/env bash
# Generates the data folder: fonts, button and staff pictures, piano samples.
#
#   tools/make-data.sh <datadir>
#
# Does nothing when <datadir> already holds what the current generator makes:
# <datadir>/.stamp keeps a hash of the generator's sources and of the files
# it reads from Debian packages. Otherwise everything is built in a scratch
# folder beside <datadir> and moved into place, so an interrupted run never
# leaves half a data folder behind a valid stamp. Two runs at once (run.sh
# and test.sh side by side) take turns on a lock held on <datadir> itself.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:?usage: tools/make-data.sh <datadir>}"
py=/usr/bin/python3   # Debian's python, for python3-pil, python3-numpy and python3-fonttools
export PYTHONDONTWRITEBYTECODE=1

if ! "$py" -c 'import PIL, numpy, fontTools' 2>/dev/null; then
  echo "make-data: Debian's python3-pil, python3-numpy and python3-fonttools are needed (tools/setup.sh packages)" >&2
  exit 1
fi
command -v fluidsynth >/dev/null || { echo "make-data: fluidsynth is needed (tools/setup.sh packages)" >&2; exit 1; }

stamp() {
  {
    cat "$here/make-data.sh" "$here"/data/*.py
    "$py" "$here/data/make_data.py" --inputs | while read -r f; do stat -L -c '%n %s %Y' "$f"; done
  } | sha256sum | cut -d' ' -f1
}

count() { find "$1" -maxdepth 1 -type f -name "$2" 2>/dev/null | wc -l; }

want="$(stamp)"
mkdir -p "$out"
exec 9<"$out"
flock 9
if [ -f "$out/.stamp" ] && [ "$(cat "$out/.stamp")" = "$want" ] &&
   [ "$(count "$out/Samples/Piano" '*.wav')" -eq 72 ] &&
   [ "$(count "$out/GUI/Notes" '*.png')" -eq 55 ] &&
   [ "$(count "$out/GUI" '*.png')" -eq 18 ]; then
  exit 0
fi

echo "make-data: generating the data folder ($out)..."
scratch="$(mktemp -d "$(dirname "$out")/.make-data.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
"$py" "$here/data/make_data.py" "$scratch"
rm -f "$out/.stamp"
for part in GUI Samples THIRD-PARTY.txt; do
  rm -rf "${out:?}/$part"
  mv "$scratch/$part" "$out/$part"
done
echo "$want" > "$out/.stamp"
