#!/usr/bin/env bash
# tools/web/compress.sh on a fixture page: each large file of a web type, in the page's folder
# or below, gets gzip and brotli forms that unpack to its bytes and carry its time; small files
# and other types get none; a second run leaves current forms as they are, and remakes those of
# a file that changed; the gzip form holds neither name nor time, so a file gives one form.
# Usage: web_compress_test.sh COMPRESS_SH
set -uo pipefail
source "$(dirname "$0")/../support/skip.sh"
# gzip is part of every Debian system; brotli is not.
needs brotli
script=$1
page=$(mktemp -d)
trap 'rm -rf "$page"' EXIT

failed=0
fail() { echo "FAILED  $*"; failed=1; }
# text BYTES: that many bytes of varied, compressible text
text() { seq 1 100000 | tr '\n' ' ' | head -c "$1"; }
mkdir -p "$page/icons"
text 40000 >"$page/tessel.wasm"
text 20000 >"$page/tessel.js"
text 3000 >"$page/icons/manifest.json"
text 900 >"$page/tiny.js"            # below the size worth a form
text 40000 >"$page/licence.txt"      # not a type the page serves compressed
text 40000 >"$page/icon.png"

bash "$script" "$page" || fail "the first run failed"
for file in tessel.wasm tessel.js icons/manifest.json; do
    for form in gz br; do
        unpack=(gzip -dc)
        [ $form = br ] && unpack=(brotli -dc)
        if [ ! -f "$page/$file.$form" ]; then
            fail "$file has no .$form form"
        elif ! "${unpack[@]}" "$page/$file.$form" | cmp -s - "$page/$file"; then
            fail "$file.$form does not unpack to $file"
        elif [ "$page/$file" -nt "$page/$file.$form" ] || [ "$page/$file.$form" -nt "$page/$file" ]; then
            fail "$file.$form does not carry its file's time"
        else
            echo "ok      $file.$form unpacks to its file and carries its time"
        fi
    done
done
for file in tiny.js licence.txt icon.png; do
    if compgen -G "$page/$file.*" >/dev/null; then
        fail "$file got a compressed form: $(cd "$page" && echo "$file".*)"
    else
        echo "ok      $file has no compressed form"
    fi
done

# A second run keeps the forms it finds current: these are marked, and must stay so.
for form in gz br; do
    printf 'kept' >"$page/tessel.js.$form"
    touch -r "$page/tessel.js" "$page/tessel.js.$form"
done
# The wasm changes: its forms are made again, from its new bytes.
text 30000 | rev >"$page/tessel.wasm"
touch -d '+1 minute' "$page/tessel.wasm"
bash "$script" "$page" || fail "the second run failed"
for form in gz br; do
    [ "$(cat "$page/tessel.js.$form")" = kept ] && echo "ok      a current tessel.js.$form is kept" ||
        fail "the current tessel.js.$form was made again"
done
if gzip -dc "$page/tessel.wasm.gz" | cmp -s - "$page/tessel.wasm" &&
    brotli -dc "$page/tessel.wasm.br" | cmp -s - "$page/tessel.wasm"; then
    echo "ok      a changed file's forms are made again"
else
    fail "the forms of a changed tessel.wasm are stale"
fi

# One file gives one gzip form, whatever its name and time.
cp "$page/tessel.js" "$page/again.js"
touch -d '2001-01-01' "$page/again.js"
rm "$page/tessel.js.gz"
bash "$script" "$page" || fail "the third run failed"
cmp -s "$page/again.js.gz" "$page/tessel.js.gz" &&
    echo "ok      a file's gzip form holds neither its name nor its time" ||
    fail "two files of the same bytes got different gzip forms"

for arguments in "" "$page/tessel.js" "$page/none"; do
    status=0
    bash "$script" $arguments >/dev/null 2>&1 || status=$?
    [ $status -eq 2 ] && echo "ok      '${arguments##*/}' is no folder: status 2" ||
        fail "'$arguments' is no folder, and it ended with status $status"
done
exit $failed
