#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate without a word: its errors fail it, and so do
# its warnings and hints, which the validator prints with status 0 (a second main category,
# say, shows the game twice in a menu).
# Usage: desktop_entry_test.sh DESKTOP_FILE
set -uo pipefail
source "$(dirname "$0")/../support/skip.sh"
needs desktop-file-validate
status=0
said=$(desktop-file-validate "$1" 2>&1) || status=$?
if [ $status -ne 0 ] || [ -n "$said" ]; then
    echo "FAILED: desktop-file-validate $1: status $status, and said:"
    echo "$said"
    exit 1
fi
echo "ok: desktop-file-validate $1 finds nothing to say"
