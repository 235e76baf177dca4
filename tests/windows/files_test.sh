#!/usr/bin/env bash
# What tessel.exe and the zip say of themselves, read from the files: an executable for Windows
# 10 and later, with no link time in it; its manifest (Windows 10/11, per-monitor DPI awareness
# of version 2, the common controls of version 6); its icon, the program's 16-colour 32x32 image
# as the only 32x32 one, with the desktop icons' 16, 24, 48, 64 and 256; and the zip, packed
# twice to the same bytes, its files sorted and of the source's time, with every licence the
# executable needs and a note that names the exact sources and no folder of the builder's.
# Usage: files_test.sh TESSEL_EXE BUILD_DIR WORK. Exits 77 (skipped; under CI=true, fails)
# without the tools.
set -euo pipefail
here=$(dirname "$0")
source "$here/../support/skip.sh"
needs x86_64-w64-mingw32-objdump wrestool icotool unzip cpack
exe=$1 build=$2 work=$3
pictures=$here/../../resources/pictures
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"

# The PE header.
header=$(x86_64-w64-mingw32-objdump -p "$exe")
field() { awk -v name="$1" '$1 == name { print $2 }' <<<"$header"; }
for version in OSystem Subsystem; do
    [ "$(field Major${version}Version).$(field Minor${version}Version)" = 10.0 ] ||
        fail "the ${version} version is $(field Major${version}Version).$(field Minor${version}Version), not 10.0"
done
[ "$(field Subsystem)" = 00000002 ] || fail "the subsystem is $(field Subsystem), not Windows GUI"
grep -qx 'Time/Date[[:space:]]*Thu Jan  1 00:00:00 1970' <<<"$header" ||
    fail "the link time is in the header: $(grep Time/Date <<<"$header")"
echo "the header: Windows 10.0, the GUI subsystem, no link time"

# The manifest: resource 1 of type 24, the only one.
[ "$(wrestool -l -t 24 "$exe" | wc -l)" = 1 ] || fail "not one manifest: $(wrestool -l -t 24 "$exe")"
manifest=$(wrestool -x --raw -t 24 -n 1 "$exe" | tr -s ' \t\r\n' ' ')
for part in '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' \
    '>PerMonitorV2</dpiAwareness>' '>true/pm</dpiAware>' \
    'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' 'level="asInvoker"'; do
    [[ $manifest == *"$part"* ]] || fail "the manifest lacks $part: $manifest"
done
echo "the manifest: Windows 10/11, PerMonitorV2, the common controls 6, as the user"

# The icon group.
wrestool -x -t 14 -n MAINICON "$exe" >"$work/group.ico" || fail "no icon group MAINICON"
images=$(icotool -l "$work/group.ico")
sizes=$(sed -E 's/.*--width=([0-9]+) .*/\1/' <<<"$images" | sort -n | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 64 256 " ] || fail "the icon's sizes are $sizes"
[ "$(grep -c -- '--width=32 ' <<<"$images")" = 1 ] &&
    grep -q -- '--width=32 --height=32 --bit-depth=4 --palette-size=16' <<<"$images" ||
    fail "the 32x32 image is not the one 16-colour image: $images"
# The images as Windows reads them: each icon resource, the 32x32 one MAINICON.ico's image (its
# one image, behind its 22 bytes of header and entry), the others the desktop icons' PNGs.
matched=()
for id in $(wrestool -l -t 3 "$exe" | sed -E 's/.*--name=([0-9]+) .*/\1/'); do
    wrestool -x --raw -t 3 -n "$id" "$exe" >"$work/icon$id"
    if [ "$(head -c 4 "$work/icon$id" | od -An -tx1 | tr -d ' ')" = 89504e47 ]; then
        size=$(od -An -tu1 -j18 -N2 "$work/icon$id" | awk '{ print $1 * 256 + $2 }')
        cmp -s "$work/icon$id" "$pictures/ICON$size.png" || fail "icon $id is not ICON$size.png"
    else
        size=32
        cmp -s "$work/icon$id" <(tail -c +23 "$pictures/MAINICON.ico") || fail "icon $id is not MAINICON.ico's image"
    fi
    matched+=("$size")
done
[ "$(printf '%s\n' "${matched[@]}" | sort -n | tr '\n' ' ')" = "$sizes" ] ||
    fail "the icon resources are of ${matched[*]}, the group of $sizes"
echo "the icon: $sizes, the 32x32 one MAINICON.ico's 16 colours, the others the desktop icons"

# The zip, packed twice from the same build at a time of the source's.
export SOURCE_DATE_EPOCH=1700000000
for run in 1 2; do
    TZ=Pacific/Kiritimati cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$work/zip$run" \
        >"$work/cpack$run.log" 2>&1 || fail "cpack: $(cat "$work/cpack$run.log")"
done
zips=("$work"/zip1/*.zip)
zip=${zips[0]}
cmp "$zip" "$work/zip2/$(basename "$zip")" || fail "two zips of one build differ"
listing=$(unzip -Z1 "$zip")
sort -c <<<"$listing" || fail "the zip's files are not in sorted order"
times=$(unzip -Z -T "$zip" | awk '/^-/ { print $7 }' | sort -u)
[ "$times" = 20231114.221320 ] || fail "the zip's times are $times, not the source's"
echo "the zip: the same bytes twice, $(wc -l <<<"$listing") files in sorted order, all of the source's time"

top=${listing%%/*}
unzip -q "$zip" -d "$work/unzipped"
files=$work/unzipped/$top
for licence in LICENSE.txt licenses/Qt/LGPL-3.0-only.txt licenses/Qt/GPL-3.0-only.txt \
    licenses/MinGW-w64/copyright licenses/GCC/copyright licenses/GCC/GPL-3.0.txt; do
    [ -s "$files/$licence" ] || fail "no $licence in the zip"
done
grep -q 'Files: mingw-w64-libraries/winpthreads/' "$files/licenses/MinGW-w64/copyright" &&
    grep -q 'License: ZPL-2.1' "$files/licenses/MinGW-w64/copyright" ||
    fail "the MinGW-w64 notices lack winpthreads' or the runtime's"
grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$files/licenses/GCC/copyright" ||
    fail "GCC's notices lack the runtime library exception"
grep -q 'GNU GENERAL PUBLIC LICENSE' "$files/licenses/GCC/GPL-3.0.txt" || fail "no GPL text for GCC's runtime"
readme=$files/README.txt
for place in '~/' '/root' '/home/' '.cache' "$build"; do
    ! grep -qF -- "$place" "$readme" || fail "README.txt names the builder's $place: $(grep -F -- "$place" "$readme")"
done
for source in 'apt-get source qt6-base=' 'mingw-w64=' 'gcc-mingw-w64=' 'snapshot.debian.org/package/qt6-base/'; do
    grep -qF -- "$source" "$readme" || fail "README.txt does not say $source"
done
echo "the licences: Tessel's, Qt's, MinGW-w64's with winpthreads', GCC's with its exception; README.txt names the exact sources"
