#!/usr/bin/env bash
# Shared set-up for run.sh and test.sh: installs the Debian packages the
# project needs (only those missing), generates the data folder and
# configures and builds one build tree.
#
#   tools/setup.sh packages
#   tools/setup.sh data
#   tools/setup.sh build <build-dir> [cmake options...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

install_packages() {
  local wanted missing=()
  wanted=$(cat "$root"/tools/packages.d/*.txt | sed 's/#.*//' | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
  for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

generate_data() {
  if [ -x "$root/tools/make-data.sh" ]; then
    "$root/tools/make-data.sh" "$root/data"
  fi
  mkdir -p "$root/data"
}

build_tree() {
  local dir="$1"; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}

case "${1:-}" in
  packages) install_packages ;;
  data) generate_data ;;
  build) shift; build_tree "$@" ;;
  *) echo "usage: tools/setup.sh packages|data|build <dir> [cmake options]" >&2; exit 2 ;;
esac
