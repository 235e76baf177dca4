#!/usr/bin/env bash
# Puts beside each large text or WebAssembly file of the web page (in its folder and those
# within) its gzip form (.gz) and, where Debian's brotli is installed, its brotli form (.br),
# for web servers that send a file's compressed form as it is to a browser that accepts it.
# Each form takes its file's time; a form of the file's time is kept.
#
# Usage: tools/web/compress.sh FOLDER
set -eEuo pipefail
script=${0##*/}
trap 'err=$?; [[ $- == *e* && $BASHPID == "$$" ]] &&
    echo "$script: line $LINENO: \`$BASH_COMMAND\` failed with status $err" >&2' ERR
[ $# -eq 1 ] && [ -d "$1" ] || { echo "usage: $script FOLDER" >&2; exit 2; }
# Below a kilobyte a compressed form saves less than the headers of its request.
smallest=1024
current() { [ -f "$2" ] && ! [ "$1" -nt "$2" ] && ! [ "$2" -nt "$1" ]; }
has_brotli=no
command -v brotli >/dev/null && has_brotli=yes
find "$1" -type f \( -name '*.wasm' -o -name '*.js' -o -name '*.html' \
    -o -name '*.svg' -o -name '*.json' -o -name '*.webmanifest' -o -name '*.css' \) \
    -size +${smallest}c -print0 |
    while IFS= read -r -d '' file; do
        # -n: neither the name nor the time in the gzip form, so one file gives one form.
        if ! current "$file" "$file.gz"; then
            gzip -9 -n -k -f "$file"
            touch -r "$file" "$file.gz"
        fi
        if [ $has_brotli = yes ] && ! current "$file" "$file.br"; then
            brotli -q 11 -k -f "$file"
            touch -r "$file" "$file.br" # brotli keeps whole seconds of it alone
        fi
    done
