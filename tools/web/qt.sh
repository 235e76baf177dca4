#!/usr/bin/env bash
# Makes a static, single-threaded Qt for WebAssembly from Debian's own qt6-base source, of the
# very version of the host's Qt tools (moc, rcc and uic build both the Qt and the game), with
# Debian's patches and ours (tools/web/patches) applied, compiled by Debian's emscripten and
# configured for what Tessel needs alone. Built once into a cache outside the tree, in a folder
# named by the Qt version and a digest of everything that went into it; later runs reuse it.
# Prints its progress, and the time of each stage, on standard error, and the Qt's prefix on
# standard output.
#
# Usage: tools/web/qt.sh
#   TESSEL_CACHE: the cache folder (default ${XDG_CACHE_HOME:-$HOME/.cache}/tessel)
#   JOBS: parallel compile jobs (default: every core)
# Beside the prefix: emsdk/, the stand-in for the emsdk folder Qt's CMake files look for; the
# game's build takes it (EMSDK) from the prefix's parent.
set -eEuo pipefail
script=${0##*/}
trap 'err=$?; [[ $- == *e* && $BASHPID == "$$" ]] &&
    echo "$script: line $LINENO: \`$BASH_COMMAND\` failed with status $err" >&2' ERR
here=$(cd "$(dirname "$0")" && pwd)
cache=${TESSEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessel}
jobs=${JOBS:-$(nproc)}

say() { echo "$script: $*" >&2; }
fail() { say "$*"; exit 1; }
started=$SECONDS
stage_start=$SECONDS
stage() {
    [ -z "${stage_name:-}" ] || say "$stage_name: $((SECONDS - stage_start)) s"
    stage_name=$1
    stage_start=$SECONDS
    [ -z "$stage_name" ] || say "$stage_name..."
}

tools_package=qt6-base-dev-tools
version=$(dpkg-query -W -f='${Version}' "$tools_package" 2>/dev/null) ||
    fail "$tools_package is not installed (tools/install-deps.sh run installs it)"
command -v emcc >/dev/null ||
    fail "emscripten is missing (tools/install-deps.sh web installs it)"
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
[ -f "$toolchain" ] || fail "emscripten's CMake toolchain file $toolchain is missing"
# A node that is not Debian's own does not search Debian's folder of modules, where
# emscripten's (acorn among them) are.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    # One thread: a threaded build needs the page served with cross-origin isolation.
    -DFEATURE_thread=OFF
    # Core, Gui and Widgets; the modules and formats the game never uses are left out.
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
    -DFEATURE_glib=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_testlib=OFF
    # Smaller code, and no widgets, dialogs or text formats that the game never shows.
    -DFEATURE_optimize_size=ON
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_colordialog=OFF
    -DFEATURE_fontdialog=OFF -DFEATURE_filedialog=OFF
    -DFEATURE_wizard=OFF -DFEATURE_mdiarea=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_systemtrayicon=OFF -DFEATURE_sessionmanager=OFF -DFEATURE_undocommand=OFF
    -DFEATURE_openglwidgets=OFF
    # (The platform plugin's drag and drop needs the MIME types, and Qt's precompiled Widgets
    # header the file system model, so those two stay.)
    # Qt's own copies of the libraries it uses: the browser has none of them.
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
)
digest=$({
    printf '%s\n' "$version" "${options[@]}" "layout 1: prefix, emsdk, licenses, source"
    cat "$toolchain" "$here"/patches/*.patch 2>/dev/null
    emcc --version
} | sha256sum | cut -c1-12)
root=$cache/web/qt-$version-$digest
prefix=$root/prefix

mkdir -p "$cache/web"
# One build at a time; a second caller waits for it, then takes what it made.
exec {lock}>"$cache/web/.lock"
if ! flock -n "$lock"; then
    say "waiting for another build of Qt in $cache/web..."
    flock "$lock"
fi
if [ -f "$root/complete" ]; then
    say "Qt $version for WebAssembly from the cache: $prefix"
    echo "$prefix"
    exit 0
fi
say "making Qt $version for WebAssembly in $root ($jobs jobs)"
rm -rf "$root"
mkdir -p "$root"

stage "fetching Debian's qt6-base $version source"
# shellcheck source=tools/qt-source.sh
. "$here/../qt-source.sh"
fetch_qt_source "$version" "$cache/web/apt" "$root/source"

stage "unpacking it with Debian's patches and ours"
(cd "$root/source" && dpkg-source --no-check -x qt6-base_*.dsc qtbase) >&2
[ -f "$root/source/qtbase/CMakeLists.txt" ] || fail "no Qt source in $root/source/qtbase"
upstream=${version%%+*}
upstream=${upstream%%-*}
for patch in "$here"/patches/qtbase-"$upstream"-*.patch; do
    [ -f "$patch" ] || continue
    patch -d "$root/source/qtbase" -p1 --forward --quiet <"$patch" >&2 ||
        fail "${patch##*/} does not apply to Qt $version"
done

# Qt's CMake files look for emcc and the toolchain file in an emsdk folder, as the emsdk
# installer lays it out: Debian's emscripten, laid out so.
emsdk=$root/emsdk
mkdir -p "$emsdk/upstream/emscripten"
echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk/.emscripten"
ln -s /usr/bin/emcc "$emsdk/upstream/emscripten/emcc"
ln -s /usr/bin/em++ "$emsdk/upstream/emscripten/em++"
ln -s /usr/share/emscripten/cmake "$emsdk/upstream/emscripten/cmake"
export EMSDK=$emsdk

stage "configuring"
cmake -S "$root/source/qtbase" -B "$root/build" "${options[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    >"$root/configure.log" 2>&1 || fail "configuring failed: see $root/configure.log"

stage "building"
cmake --build "$root/build" --parallel "$jobs" >"$root/build.log" 2>&1 ||
    fail "building failed: see $root/build.log"

stage "installing"
cmake --install "$root/build" >"$root/install.log" 2>&1 ||
    fail "installing failed: see $root/install.log"
mkdir -p "$prefix/licenses"
cp "$root/source/qtbase/LICENSES/"*.txt "$prefix/licenses/"
cp "$root/source/qtbase/debian/copyright" "$prefix/licenses/copyright"
rm -rf "$root/build" "$root/source/qtbase"
touch "$root/complete"
stage ""
say "Qt $version for WebAssembly made in $((SECONDS - started)) s: $prefix"
echo "$prefix"
