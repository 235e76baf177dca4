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
            share/icons/hicolor/{32x32,64x64,128x128,256x256}"/apps/$id.png" \
            share/doc/tessel/copyright share/man/man6/tessel.6.gz; do
    if [ -e "$prefix/$file" ]; then echo "ok      $file"; else echo "MISSING $file"; missing=1; fi
done
[ -x "$prefix/bin/tessel" ] || { echo "bin/tessel is not executable"; missing=1; }
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || { echo "Icon= is not $id"; missing=1; }
grep -q "<id>$id</id>" "$prefix/share/metainfo/$id.metainfo.xml" || { echo "metainfo id is not $id"; missing=1; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$prefix/share/metainfo/$id.metainfo.xml" || { echo "launchable is not $id.desktop"; missing=1; }
exit $missing
