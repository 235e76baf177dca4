#!/usr/bin/env bash
# Makes the icon of tessel.exe: the images of BASE.ico as they are, then each PNG as an image of
# its own size (stored as PNG, as Windows reads icons since Vista), in the order given.
# Usage: icon.sh OUT.ico BASE.ico PNG...
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OUT.ico BASE.ico PNG..." >&2; exit 2; }
out=$1 base=$2
shift 2

# Little-endian numbers as bytes.
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16)); }
# The unsigned number of LENGTH bytes at OFFSET of FILE, little-endian.
number_at() { od -An -tu"$3" -j"$2" -N"$3" "$1" | tr -d ' '; }

[ "$(number_at "$base" 2 2)" = 1 ] || { echo "$0: $base is not an icon" >&2; exit 1; }
base_count=$(number_at "$base" 4 2)
count=$((base_count + $#))
offset=$((6 + 16 * count))
trap 'rm -f "$out.tmp"' EXIT
{
    le16 0; le16 1; le16 $count
    # BASE's entries, their images moved behind the new directory.
    for ((i = 0; i < base_count; i++)); do
        entry=$((6 + 16 * i))
        head -c $((entry + 12)) "$base" | tail -c 12
        le32 $offset
        offset=$((offset + $(number_at "$base" $((entry + 8)) 4)))
    done
    for png in "$@"; do
        # A PNG's width and height are big-endian, at 16 and 20.
        read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
            awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
        [ "$width" = "$height" ] && [ "$width" -le 256 ] ||
            { echo "$0: $png is not a square PNG of up to 256 pixels" >&2; exit 1; }
        size=$(stat -c %s "$png")
        # A width and height of 256 are written as 0; 32 bits a pixel, one plane.
        printf "\\x$(printf %02x $((width & 255)))\\x$(printf %02x $((width & 255)))\\x00\\x00"
        le16 1; le16 32; le32 $size; le32 $offset
        offset=$((offset + size))
    done
    for ((i = 0; i < base_count; i++)); do
        entry=$((6 + 16 * i))
        tail -c +$(($(number_at "$base" $((entry + 12)) 4) + 1)) "$base" |
            head -c "$(number_at "$base" $((entry + 8)) 4)"
    done
    cat "$@"
} >"$out.tmp"
mv "$out.tmp" "$out"
