#!/usr/bin/env bash
# Installs the Debian packages (Debian 12 or 13) that a purpose needs, only those missing.
# Usage: tools/install-deps.sh [--list] GROUP...
#   GROUP: run, test, package, screenshot, bench, clang, windows, windows-test, web, web-test or fresh-root
#   (tools/fresh-root.sh's own)
#   --list: prints the groups' packages, one a line, and installs nothing
# Costs one dpkg-query a package when everything is present already.
set -eEuo pipefail
# errexit alone would end the script without a word: say what ended it.
trap 'err=$?; [[ $- == *e* && $BASHPID == "$$" ]] &&
    echo "${0##*/}: line $LINENO: \`$BASH_COMMAND\` failed with status $err" >&2' ERR

# Each group lists what its purpose adds to the others, with the reason for each package.
# `make run` takes run alone; `make test` adds test and screenshot; `make package` adds package.
run=(
    cmake ninja-build g++ make       # the build
    qt6-base-dev                     # Qt 6 Widgets and Gui, and the uic, moc and rcc tools
    qt6-translations-l10n            # Qt's own texts in Russian (a text field's context menu)
    fonts-dejavu-core                # sans-serif faces with Cyrillic
    fonts-liberation                 # Liberation Sans: Help and About fit in it as designed
    qt6-wayland                      # the game runs natively on Wayland desktops
    libxcb1-dev                      # telling X11 window managers what Qt's window flags cannot
    python3                          # the pictures turned into the raw form they are built in as
)
test=(
    libgtest-dev                     # the test suites
    desktop-file-utils appstream     # validating the desktop entry and the metainfo
    xvfb x11-utils xdotool           # the tests that start the real game on an X server
    x11-xserver-utils                # xrandr: ...with screens of two device pixel ratios
    weston                           # ...and natively on Wayland
    openbox icewm fluxbox            # window managers the windows are tried under
    xfwm4 dbus-daemon                # ...and Xfce's, which reads its settings over a session bus
    wmctrl                           # asking a window manager to close, maximise or resize
    python3                          # the broken servers and proxies of system.start_faults
    valgrind                         # reading the X server's replies under memcheck
    brotli                           # the web page's brotli forms checked
)
package=(
    dpkg-dev                         # cpack's Debian package: dpkg-shlibdeps, dpkg-deb
    lintian                          # checking the package
)
screenshot=(
    xvfb xdotool                     # the real game on an X server, driven by keys and clicks
    x11-xserver-utils x11-utils      # xmodmap for the keys' codes, xsetroot, xwininfo
    imagemagick                      # import: the screenshots themselves
)
bench=(
    libbenchmark-dev                 # the benchmarks in bench/
    valgrind                         # bench/instructions.py: instructions to the first frame
)
clang=(
    clang                            # `make clang`: the tree built by the other compiler too
)
windows=(
    g++-mingw-w64-x86-64-posix       # `make windows`: the cross compiler, POSIX threads for Qt
    dpkg-dev xz-utils                # tools/windows/qt.sh: Debian's Qt source, unpacked and patched
    nsis                             # the installer
    zip                              # the zip, its files in order with nothing but their times
)
windows_test=(
    wine64 wine                      # `make windows-test`: the Windows build run under Wine
    googletest                       # ...its suites, GoogleTest built from source for Windows
    fonts-liberation                 # ...the face the windows' texts are measured in there
    fonts-wine                       # ...and Wine's own faces, which the texts are tried with
    xvfb xdotool x11-utils           # ...tessel.exe's window on an X server, keys and clicks
    x11-xserver-utils                # ...xmodmap for the keys' codes, xsetroot
    openbox wmctrl                   # ...framed by a window manager, with a close box to press,
                                     # and asked to maximise it
    imagemagick                      # ...and its pictures compared with tessel-paint's
    icoutils                         # ...tessel.exe's manifest and icon read from the file
    binutils-mingw-w64-x86-64        # ...and its header
    unzip                            # ...and the zip's files and times
    python3                          # ...the installer's version resource read from its file
)
web=(
    emscripten                       # `make web`: the compiler to WebAssembly, for Qt and the game
    binaryen                         # ...wasm-opt, which emscripten shrinks the program with
    dpkg-dev xz-utils                # tools/web/qt.sh: Debian's Qt source, unpacked and patched
    fonts-liberation                 # ...the face built into the page
    brotli                           # ...the page's files compressed for servers that send them so
    python3                          # `make web-serve`: the page on a local web server
)
web_test=(
    chromium                         # `make web-test`: the page in a headless browser
    python3 python3-websocket        # ...driven through its DevTools protocol
    imagemagick                      # ...its screenshots decoded and compared with tessel-paint's
    firefox-esr                      # ...and in Firefox, through WebDriver BiDi
    xvfb libgl1-mesa-dri             # ...on an X server with Mesa's GL: headless, it has no WebGL
)
fresh_root=(
    debootstrap git                  # tools/fresh-root.sh: a new minimal Debian, a clean clone
    xvfb x11-utils xdotool           # ...the game's window from inside it on an X server
    openbox wmctrl                   # ...and its close box pressed
)

list_only=no
[ "${1:-}" = --list ] && list_only=yes && shift
[ $# -gt 0 ] || { echo "usage: $0 [--list] run|test|package|screenshot|bench|clang|windows|windows-test|web|web-test|fresh-root..." >&2; exit 2; }
wanted=()
for group in "$@"; do
    case $group in
    run | test | package | screenshot | bench | clang | windows | windows-test | web | web-test | fresh-root)
        declare -n list=${group/-/_}
        wanted+=("${list[@]}")
        ;;
    *) echo "$0: no package group '$group'" >&2; exit 2 ;;
    esac
done

if [ $list_only = yes ]; then
    printf '%s\n' "${wanted[@]}" | awk '!seen[$0]++'
    exit 0
fi

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = installed ] || [[ " ${missing[*]} " == *" $pkg "* ]] || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

command=(apt-get install -y -qq --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root, then run this again:" >&2
    echo "    apt-get update && ${command[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${command[@]}"
