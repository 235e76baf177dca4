#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that everything lands where desktops and
# software centres look, under the one application ID.
# Usage: install_layout_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

missing=0
for file in bin/tessel \
            "share/applications/$id.desktop" \
            "share/metainfo/$id.metainfo.xml" \
            share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}"/apps/$id.png" \
            share/doc/tessel/copyright share/man/man6/tessel.6.gz; do
    if [ -e "$prefix/$file" ]; then echo "ok      $file"; else echo "MISSING $file"; missing=1; fi
done
# Each hicolor folder holds the icon of its own size (a PNG's width and height are the 4-byte
# big-endian numbers at bytes 16 and 20), and no folder holds an icon of another size.
for icon in "$prefix"/share/icons/hicolor/*/apps/"$id.png"; do
    folder=$(basename "$(dirname "$(dirname "$icon")")")
    read -r width height < <(od -An -j16 -N8 -tu1 "$icon" |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "${width}x${height}" = "$folder" ] || { echo "$folder holds a ${width}x${height} icon"; missing=1; }
done
[ -x "$prefix/bin/tessel" ] || { echo "bin/tessel is not executable"; missing=1; }
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || { echo "Icon= is not $id"; missing=1; }
grep -q "<id>$id</id>" "$prefix/share/metainfo/$id.metainfo.xml" || { echo "metainfo id is not $id"; missing=1; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$prefix/share/metainfo/$id.metainfo.xml" || { echo "launchable is not $id.desktop"; missing=1; }
exit $missing
