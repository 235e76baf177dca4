#!/usr/bin/env bash
# Checks that a build carries Debian's hardening: a position-independent executable, full
# RELRO, the stack protector, and fortified library calls.
# Usage: tools/check-hardening.sh BINARY COMPILE_COMMANDS_JSON
set -eEuo pipefail
# errexit alone would end the script without a word: say what ended it.
trap 'err=$?; [[ $- == *e* && $BASHPID == "$$" ]] &&
    echo "${0##*/}: line $LINENO: \`$BASH_COMMAND\` failed with status $err" >&2' ERR
[ $# -eq 2 ] || { echo "usage: $0 BINARY COMPILE_COMMANDS_JSON" >&2; exit 2; }
binary=$1
commands=$2
failed=0
check() { if [ "$2" = yes ]; then echo "  ok    $1"; else echo "  FAIL  $1"; failed=1; fi; }
has() { grep -qE "$1" <<<"$2" && echo yes || echo no; }

header=$(readelf -hW "$binary")
segments=$(readelf -lW "$binary")
dynamic=$(readelf -dW "$binary")
symbols=$(readelf -sW --dyn-syms "$binary")

echo "hardening of $binary:"
check "position-independent executable" "$(has 'Type:[[:space:]]+DYN' "$header")"
check "read-only relocations (RELRO)" "$(has GNU_RELRO "$segments")"
check "immediate binding (full RELRO)" "$(has 'BIND_NOW|FLAGS.*NOW' "$dynamic")"
check "stack protector" "$(has __stack_chk_fail "$symbols")"
# The compiler only fortifies calls whose bounds it can prove, and this program may make
# none; what must hold is that every file was compiled with fortification on.
total=$(grep -c '"file":' "$commands" || true) # none is a failure below, not a silent end
fortified=$(grep -c '_FORTIFY_SOURCE=2' "$commands" || true)
check "fortified build ($fortified of $total files; $(grep -cE ' __[a-z_]+_chk@' <<<"$symbols" || true) checked calls)" \
    "$([ "$total" -gt 0 ] && [ "$fortified" -eq "$total" ] && echo yes || echo no)"
exit $failed
