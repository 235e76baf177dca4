#!/usr/bin/env bash
# Makes the Wine prefix DIR that the tests of tessel.exe copy, once: a prefix there already made
# is kept. Usage: make_prefix.sh DIR. Exits 77 (skipped; under CI=true, fails) without Wine.
set -euo pipefail
source "$(dirname "$0")/../support/skip.sh"
needs wine
source "$(dirname "$0")/../../tools/windows/wine.sh"
wine_prefix "$1"
[ -f "$1/.made" ] || { echo "FAIL: no Wine prefix made in $1" >&2; exit 1; }
echo "the Wine prefix: $1"
