#!/usr/bin/env bash
# The clock of the window checks (window.sh) in milliseconds, whatever the
# locale's decimal separator: bash writes EPOCHREALTIME with a comma in many
# locales, and the checks' time limits must still hold there.
set -euo pipefail
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/window.sh"

for written in 1797304549.224657 1797304549,224657 "1797304549٫224657"; do
  got=$(milliseconds_of "$written")
  [ "$got" = 1797304549224 ] || fail "milliseconds_of $written gave $got, not 1797304549224"
done

# The real clock in each locale with a decimal comma that the system has.
before=$(date +%s%3N)
checked=0
for locale in $(locale -a 2>/dev/null | grep -E '^(de_DE|fr_FR|es_ES|it_IT|nl_NL|ru_RU|pt_BR)' | head -n 3 || true); do
  written=$(LC_ALL="$locale" bash -c 'echo "$EPOCHREALTIME"')
  [[ "$written" == *,* ]] || continue
  got=$(LC_ALL="$locale" bash -c 'fail() { exit 1; }; source "$1"; milliseconds' _ "$(dirname "${BASH_SOURCE[0]}")/window.sh")
  after=$(date +%s%3N)
  [ "$got" -ge "$before" ] && [ "$got" -le "$after" ] ||
    fail "under $locale (EPOCHREALTIME $written) milliseconds gave $got, not between $before and $after"
  checked=$((checked + 1))
done
echo "milliseconds read right from both separators; $checked installed locale(s) with a decimal comma checked"
