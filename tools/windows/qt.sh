#!/usr/bin/env bash
# Makes a static Qt for 64-bit Windows (x86_64-w64-mingw32) from Debian's own qt6-base source,
# of the very version of the host's Qt tools (moc, rcc and uic build both the Qt and the game),
# with Debian's patches applied, configured for what Tessel needs alone. Built once into a
# cache outside the tree, in a folder named by the Qt version and a digest of the
# configuration; later runs reuse it. Prints its progress, and the time of each stage, on
# standard error, and the Qt's prefix on standard output.
#
# Usage: tools/windows/qt.sh
#   TESSEL_CACHE: the cache folder (default ${XDG_CACHE_HOME:-$HOME/.cache}/tessel)
#   JOBS: parallel compile jobs (default: every core)
# The source comes through apt with a state and a sources list of the script's own, in the
# cache: the machine's apt configuration is left as it is.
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

# The host's Qt tools fix the version, and apt tells which archive and suite it came from.
tools_package=qt6-base-dev-tools
version=$(dpkg-query -W -f='${Version}' "$tools_package" 2>/dev/null) ||
    fail "$tools_package is not installed (tools/install-deps.sh run installs it)"
upstream=${version%%+*}
upstream=${upstream%%-*}

# Everything that makes one Qt differ from another names its folder: the Debian version, the
# options below, the toolchain file, the compiler, and what the folder holds (layout).
options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    # Each function and datum in a section of its own, so that the game's link keeps only
    # what it reaches.
    "-DCMAKE_C_FLAGS=-ffunction-sections -fdata-sections"
    "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections"
    # Core, Gui, Widgets, and Test for the suites; the modules and formats the game never uses
    # are left out.
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
    -DFEATURE_glib=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_vulkan=OFF
    # Smaller code, and no widgets, dialogs or text formats that the game never shows. (Style
    # sheets stay: Qt 6.8's Windows 11 style asks for them whatever the configuration.)
    -DFEATURE_optimize_size=ON
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_colordialog=OFF
    -DFEATURE_fontdialog=OFF -DFEATURE_filedialog=OFF -DFEATURE_filesystemmodel=OFF
    -DFEATURE_wizard=OFF -DFEATURE_mdiarea=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_systemtrayicon=OFF -DFEATURE_sessionmanager=OFF -DFEATURE_undocommand=OFF
    -DFEATURE_mimetype=OFF
    # -no-opengl: FEATURE_opengl=OFF alone leaves dynamic GL on, which does not build.
    -DINPUT_opengl=no
    # Debian's source leaves out the Wintab headers that tablet events need on Windows.
    -DFEATURE_tabletevent=OFF
    # Qt's own copies of the libraries it uses: Windows has none of them.
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
)
command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
    fail "the MinGW-w64 compiler is missing (tools/install-deps.sh windows installs it)"
digest=$({
    printf '%s\n' "$version" "${options[@]}" "layout 1: prefix, licenses, source package"
    cat "$here/mingw-w64.cmake"
    x86_64-w64-mingw32-g++-posix --version
} | sha256sum | cut -c1-12)
root=$cache/windows/qt-$version-$digest
prefix=$root/prefix

mkdir -p "$cache/windows"
# One build at a time; a second caller waits for it, then takes what it made.
exec {lock}>"$cache/windows/.lock"
if ! flock -n "$lock"; then
    say "waiting for another build of Qt in $cache/windows..."
    flock "$lock"
fi
if [ -f "$root/complete" ]; then
    say "Qt $version for Windows from the cache: $prefix"
    echo "$prefix"
    exit 0
fi
say "making Qt $version for Windows in $root ($jobs jobs)"
rm -rf "$root"
mkdir -p "$root"

stage "fetching Debian's qt6-base $version source"
# shellcheck source=tools/qt-source.sh
. "$here/../qt-source.sh"
fetch_qt_source "$version" "$cache/windows/apt" "$root/source"

stage "unpacking it with Debian's patches"
(cd "$root/source" && dpkg-source --no-check -x qt6-base_*.dsc qtbase) >&2
[ -f "$root/source/qtbase/CMakeLists.txt" ] || fail "no Qt source in $root/source/qtbase"
# The toolchain goes with the Qt: its CMake files name the file they were configured with.
cp "$here/mingw-w64.cmake" "$root/mingw-w64.cmake"

stage "configuring"
cmake -S "$root/source/qtbase" -B "$root/build" "${options[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/mingw-w64.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" \
    >"$root/configure.log" 2>&1 || fail "configuring failed: see $root/configure.log"

stage "building"
cmake --build "$root/build" --parallel "$jobs" >"$root/build.log" 2>&1 ||
    fail "building failed: see $root/build.log"

stage "installing"
cmake --install "$root/build" >"$root/install.log" 2>&1 ||
    fail "installing failed: see $root/install.log"
# The licences go with the Qt, for whoever ships a program linked with it: Qt's and its bundled
# libraries' licence texts, and Debian's account of whose code is under which.
mkdir -p "$prefix/licenses"
cp "$root/source/qtbase/LICENSES/"*.txt "$prefix/licenses/"
cp "$root/source/qtbase/debian/copyright" "$prefix/licenses/copyright"
# The build and the unpacked source take gigabytes; the prefix, a hundred megabytes, is all
# that is used, and Debian's source package stays beside it, as the Qt's source.
rm -rf "$root/build" "$root/source/qtbase"
touch "$root/complete"
stage ""
say "Qt $version for Windows made in $((SECONDS - started)) s: $prefix"
echo "$prefix"
