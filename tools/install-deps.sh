#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running Tessel need, only those
# that are missing. Costs one dpkg-query when everything is present.
set -euo pipefail

packages=(
    cmake ninja-build g++ make      # the build
    qt6-base-dev                    # Qt 6 Widgets, Gui, Test and the uic/moc/rcc tools
    qt6-translations-l10n           # Qt's own Russian texts (message box buttons, menus)
    fonts-dejavu-core fonts-dejavu-extra  # sans-serif faces with Cyrillic, condensed too
    libgtest-dev                    # the tests
    libbenchmark-dev                # the benchmarks
    desktop-file-utils appstream    # validating the desktop entry and the metainfo
    xvfb x11-utils                  # the tests that start the real game on an X server
    weston qt6-wayland              # ...and natively on Wayland
)
packages+=("$@")                     # callers may ask for more (screenshots, packaging)

missing=()
for pkg in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
