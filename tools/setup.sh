#!/usr/bin/env bash
# Shared set-up for run.sh and test.sh: installs the Debian packages the
# project needs (only those missing), generates the data folder and
# configures and builds one build tree: all of it, or only the application
# and the libraries it links. Each step that has work to do says so in one
# line; the application's build keeps the compiler's output in a log that
# is shown only when it fails. A warning never stops the application's
# build; building all of a tree fails on any warning its compiles kept
# (configure with -DSTOCHASTICA_KEEP_WARNINGS=ON, see tools/keep-warnings.sh),
# those of objects built earlier included. Two builds of one tree take turns
# on a lock held on the tree's folder. An interrupted run leaves no
# temporary files behind.
#
#   tools/setup.sh packages
#   tools/setup.sh data
#   tools/setup.sh build <build-dir> [cmake options...]
#   tools/setup.sh app <build-dir> [cmake options...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Temporary files, removed however the script ends.
temporary=()
trap 'rm -f "${temporary[@]}"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

install_packages() {
  local wanted missing=()
  wanted=$(cat "$root"/tools/packages.d/*.txt | sed 's/#.*//' | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
  for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "setup: installing packages (${missing[*]})..."
  local log
  log="$(mktemp)"
  temporary+=("$log")
  if ! { $sudo apt-get update -qq && \
         $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
       >"$log" 2>&1; then
    cat "$log" >&2
    echo "setup: installing packages failed (apt-get's output above)" >&2
    exit 1
  fi
}

generate_data() {
  if [ -x "$root/tools/make-data.sh" ]; then
    "$root/tools/make-data.sh" "$root/data"
  fi
  mkdir -p "$root/data"
}

# Holds a lock on the build folder $1 until the script ends, waiting (and
# saying so) while another build of it holds the lock.
lock_build_dir() {
  local fd
  mkdir -p "$1"
  exec {fd}<"$1"
  if ! flock -n "$fd"; then
    echo "setup: waiting for the other build in $1 to finish..."
    flock "$fd"
  fi
}

build_tree() {
  local dir="$1"; shift
  lock_build_dir "$dir"
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
  check_warnings "$dir"
}

# Fails when a compile of the tree $1 kept warnings: those of this build and
# those of objects an earlier build made and this one reused.
check_warnings() {
  local dir="$1" object rule kept=()
  # Every object the tree compiles, as "<object>: <rule>" lines.
  while IFS=': ' read -r object rule; do
    [[ "$rule" == C*_COMPILER__* ]] || continue
    [[ "$object" == /* ]] || object="$dir/$object"
    if [ -s "$object.warnings" ]; then kept+=("$object.warnings"); fi
  done < <(ninja -C "$dir" -t targets all)
  [ ${#kept[@]} -eq 0 ] && return 0
  cat "${kept[@]}" >&2
  echo "setup: ${#kept[@]} compiles in $dir gave warnings (above); the tests accept none" >&2
  exit 1
}

# Only the executable `stochastica` and what it links: no tests, no benchmarks.
# The compiler's output goes to a log; the first compile or link (or a tree
# not configured yet) is announced in one line.
build_app() {
  local dir="$1"; shift
  local log="$dir/build-app.log" said=""
  lock_build_dir "$dir"
  [ -f "$dir/build.ninja" ] || { echo "setup: building the application..."; said=1; }
  if ! { cmake -S "$root" -B "$dir" -G Ninja "$@" &&
         cmake --build "$dir" --target stochastica --parallel "$(nproc)"; } 2>&1 | log_build "$log" "$said"; then
    cat "$log" >&2
    echo "setup: building the application failed (the output above is also in $log)" >&2
    exit 1
  fi
}

# Copies the build's output to the log file $1, saying once that the
# application is being built unless $2 says it was said already.
log_build() {
  local said="$2" line
  : >"$1"
  while IFS= read -r line; do
    if [ -z "$said" ] && [[ "$line" == *"Building "* || "$line" == *"Linking "* ]]; then
      echo "setup: building the application..."
      said=1
    fi
    printf '%s\n' "$line" >>"$1"
  done
}

case "${1:-}" in
  packages) install_packages ;;
  data) generate_data ;;
  build) shift; build_tree "$@" ;;
  app) shift; build_app "$@" ;;
  *) echo "usage: tools/setup.sh packages|data|build <dir> [cmake options]|app <dir> [cmake options]" >&2; exit 2 ;;
esac
